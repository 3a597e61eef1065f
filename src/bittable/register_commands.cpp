/*
 * Applies the random-register functions to the state referenced by e_, with both fills passing
 * their result through noteFill to reach the messages and the window's texts.
 */
#include "bittable/register_commands.h"

namespace wb {

void RegisterCommands::stepPpor(int position) { e_.registers.ppor = position; }

void RegisterCommands::noteFill(const RandomFill& fill) {
  // A warning does not stop the display: the table has still been filled, with the kept
  // probabilities, so the texts below are put as well.
  if (!fill.warning.empty()) e_.messages.push_back({"Warning", fill.warning});
  e_.window.shown.probabilities.put(fill.probabilities);
  e_.window.shown.stats.put(fill.stats);
}

void RegisterCommands::fillRandomTable() {
  TableWindowState& w = e_.window;
  // The wb:: prefix is needed, as the bare name would find this member function.
  noteFill(wb::fillRandomTable(e_.registers, e_.dt, e_.treein, w.settings.rule, w.settings.NNac,
                               w.shown.listing, e_.stats, e_.rng));
}

void RegisterCommands::prepareColumns() { prepareRegisterColumns(e_.dt, e_.treein); }

void RegisterCommands::loadRegisterTemplate() { wb::loadRegisterTemplate(e_.dt, e_.treein); }

void RegisterCommands::fillRegisterTable() {
  TableWindowState& w = e_.window;
  noteFill(wb::fillRegisterTable(e_.registers, e_.dt, e_.treein, w.settings.rule, w.settings.NNac,
                                 w.shown.listing, e_.stats, e_.rng)
               .fill);
}

void RegisterCommands::loadFullTemplate() { wb::loadFullTemplate(e_.dt, e_.treein); }

void RegisterCommands::showProbabilities() {
  e_.window.shown.probabilities.put(wb::showProbabilities(e_.registers, e_.dt.RAZz));
}

void RegisterCommands::setBitOneTree() { wb::setBitOneTree(e_.treein); }

}  // namespace wb
