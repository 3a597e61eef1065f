#include "bittable/register_commands.h"

namespace wb {

void RegisterCommands::stepPpor(int position) {
  v_.upDown3 = position;
  e_.registers.ppor = position;
}

void RegisterCommands::showFill(const RandomFill& fill) {
  if (!fill.warning.empty()) e_.messages.push_back({"Warning", fill.warning});
  v_.edit4 = fill.edit4;
  v_.stats = fill.stats;
}

void RegisterCommands::fillRandomTable() {
  showFill(wb::fillRandomTable(e_.registers, e_.dt, e_.treein, v_.ruleItem, v_.NNac, v_.listing,
                               e_.stats, e_.rng));
}

void RegisterCommands::prepareColumns() { prepareRegisterColumns(e_.dt, e_.treein); }

void RegisterCommands::loadRegisterTemplate() { wb::loadRegisterTemplate(e_.dt, e_.treein); }

void RegisterCommands::fillRegisterTable() {
  showFill(wb::fillRegisterTable(e_.registers, e_.dt, e_.treein, v_.ruleItem, v_.NNac, v_.listing,
                                 e_.stats, e_.rng)
               .fill);
}

void RegisterCommands::loadFullTemplate() { wb::loadFullTemplate(e_.dt, e_.treein); }

void RegisterCommands::showProbabilities() {
  v_.edit4 = wb::showProbabilities(e_.registers, e_.dt.RAZz);
}

void RegisterCommands::setBitOneTree() { wb::setBitOneTree(e_.treein); }

}  // namespace wb
