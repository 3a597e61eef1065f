#pragma once
#include "bittable/bit_table.h"
#include "bittable/random_registers.h"
#include "bittable/table_listing.h"
#include "bittable/table_window_state.h"
#include "core/messages.h"
#include "core/rng.h"
#include "core/tree_codes.h"

namespace wb {

// What the random registers work on.
struct RegisterEnv {
  RegisterState& registers;
  BitTable& dt;
  HeapTree& treein;
  ColumnStats& stats;
  Rng& rng;
  Messages& messages;
  TableWindowState& window;  // the rule, NNac; the listing and the texts the fills show
};

// The bit-table window's random registers: the rule group "Занесение случайных", the
// up-down beside "ppor=", the menus "TEST" and "tree", and "Sl reg + ZANESTI17".
class RegisterCommands {
 public:
  explicit RegisterCommands(RegisterEnv env) : e_(env) {}

  // "Занесение случайных" (and the tree window's twin of it): item 0..3, or none.
  void chooseRule(int item) { e_.window.settings.rule = static_cast<RegisterRule>(item); }
  void stepPpor(int position);  // the up-down beside "ppor=": ppor := its position
  void fillRandomTable();       // "Занести 12", "ZANESTI"
  void prepareColumns();        // "Случ рег."
  void loadRegisterTemplate();  // "Sluc. reg."
  void fillRegisterTable();     // "Sl reg + ZANESTI17"
  void loadFullTemplate();      // "test" (the window then opens the tree window)
  void showProbabilities();     // "Пок пр вер 13", "Pok. pr. ver"
  void toggleIfRand() { e_.window.settings.ifRand = !e_.window.settings.ifRand; }  // "If RAND"
  void setBitOneTree();                                                            // "1 - 2"

 private:
  void noteFill(const RandomFill& fill);
  RegisterEnv e_;
};

}  // namespace wb
