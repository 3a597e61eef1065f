#pragma once
#include "bittable/bit_table.h"
#include "bittable/random_registers.h"
#include "bittable/table_listing.h"
#include "bittable/table_window_view.h"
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
};

// The bit-table window's random registers: the rule group "Занесение случайных", the
// up-down beside "ppor=", the menus "TEST" and "tree", and "Sl reg + ZANESTI17".
class RegisterCommands {
 public:
  RegisterCommands(RegisterEnv env, TableWindowView& view) : e_(env), v_(view) {}

  void chooseRule(int item) { v_.ruleItem = item; }  // "Занесение случайных"
  void stepPpor(int position);  // UpDown3: ppor := its position
  void fillRandomTable();       // "Занести 12", "ZANESTI"
  void prepareColumns();        // "Случ рег."
  void loadRegisterTemplate();  // "Sluc. reg."
  void fillRegisterTable();     // "Sl reg + ZANESTI17"
  void loadFullTemplate();      // "test" (the window then opens the tree window)
  void showProbabilities();     // "Пок пр вер 13", "Pok. pr. ver"
  void toggleIfRand() { v_.ifRand = !v_.ifRand; }  // "If RAND"
  void setBitOneTree();         // "1 - 2"

 private:
  void showFill(const RandomFill& fill);
  RegisterEnv e_;
  TableWindowView& v_;
};

}  // namespace wb
