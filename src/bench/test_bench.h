#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/diagram.h"
#include "bench/diagram_drawing.h"
#include "bench/generators.h"
#include "bittable/bit_table.h"
#include "core/canvas.h"
#include "core/rng.h"
#include "trees/tree_store.h"

namespace wb {

// The picture a command leaves: drawn once when the command has finished.
enum class BenchRedraw : uint8_t { None, Full, Highlighted, Symmetry };

// What the test-bench window shows, as the commands leave it.
struct BenchView {
  std::array<bool, 8> nextEnabled{true, true, true, true, true, false, false, false};  // "Next3".."Next10" rows with their "D"
  bool case0Enabled = true;  // Button13 "Case 0"
  bool case1Enabled = true;  // Button15 "Case 1"
  std::array<int32_t, 9> result{};  // numbers beside "3=" .. "11="
  int32_t resultTotal = 0;          // number beside "S="
  // Counters of the group "Timer": rows "Not =", "Eq =", "Yes =", columns total, "d0", "d1".
  std::array<int32_t, 9> counters{};
  std::vector<std::string> log;  // RichEdit1
  bool timerGroupVisible = false;   // group "Timer"
  bool noteVisible = false;         // RichEdit2 "Type \"All\"!"
  bool timer2On = false;            // Timer2, 5 ms
  std::string edit4Label = "-1";    // label repeating Edit4
  DrawingText drawing;              // group "DATA" lines and the "d=1" number
  BenchRedraw redraw = BenchRedraw::None;  // picture still to draw
  bool closeProgram = false;        // FormClose: the board window closes too
};

// The tables and services the test bench uses from the rest of the program.
struct BenchEnv {
  BitTable& dt;
  TreeStore& trees;  // tree/treein receive the layouts
  GeneratorState& gen;
  Rng& rng;
  Canvas* canvas = nullptr;      // drawing surface; null: pictures are not drawn
  bool* nodeTextsOn = nullptr;   // tree window's node-text flag ("estRECO"), switched off by layouts
  // Runs a generator of the tree window (its fill and tail). Empty: the core fill only.
  std::function<void(Generator)> runGenerator;
  // Shows a text in Edit4 the way the window does (firing Edit4Change). Empty: Edit4Change.
  std::function<void(const std::string&)> showInEdit4;
};

// The test-bench window "OBBD": one method per handler. Every public command draws its
// final picture once (if env.canvas is set) before returning.
class TestBench {
 public:
  TestBench(Diagram& d, BenchView& view, BenchEnv& env) : d_(d), v_(view), env_(env) {}

  void FormShow();   // check marks, "6 bit (64)", then "n-bit n**2 (1-n)"
  void FormPaint();  // complete tree of the current table, drawn (reductions lost)
  void FormClose();  // asks the program to end (view.closeProgram)

  void RadioGroup1Click(int item);  // "Number of bits": enabling rule, rebuild
  void fileItemClick(FileItem item);
  void N7bitn2171Click() { fileItemClick(FileItem::N7bitn2171); }  // "n-bit n**2 (1-n)"
  void N7bitn2711Click() { fileItemClick(FileItem::N7bitn2711); }  // "n-bit n**2 (n-1)"
  void n211Click() { fileItemClick(FileItem::n211); }              // "n**2 (1-n)"
  void n2711Click() { fileItemClick(FileItem::n2711); }            // "n**2 (n-1)"

  // "Next<level>" and its "D" (level 3..10); nothing while the row is disabled.
  void nextClick(int level);
  void dClick(int level);
  void Button7Click() { nextClick(3); }
  void Button8Click() { nextClick(4); }
  void Button9Click() { nextClick(5); }
  void Button10Click() { nextClick(6); }
  void Button11Click() { nextClick(7); }
  void Button12Click() { nextClick(8); }
  void Button33Click() { nextClick(9); }
  void Button35Click() { nextClick(10); }
  void Button28Click() { dClick(3); }
  void Button27Click() { dClick(4); }
  void Button26Click() { dClick(5); }
  void Button25Click() { dClick(6); }
  void Button24Click() { dClick(7); }
  void Button21Click() { dClick(8); }
  void Button34Click() { dClick(9); }
  void Button36Click() { dClick(10); }

  void Button13Click();  // "Case 0"
  void Button15Click();  // "Case 1"
  void Button42Click();  // "ALL "
  void Button32Click();  // "ALL (2)"

  // Functions menu: each click toggles its check mark.
  void rand1Click() { d_.rand1 = !d_.rand1; }
  void D0D01Click() { d_.D0D01 = !d_.D0D01; }
  void D1Click() { d_.D1 = !d_.D1; }
  void D2D51Click() { d_.D2D51 = !d_.D2D51; }

  void Beginning1Click();  // "Begin": show the group "Timer", clear its log
  void Do1Click();         // "Do": start the flip series
  void End1Click();        // "End": hide the group
  void Timer2Timer();      // one step of the flip series
  void Edit3Change(const std::string& text);  // nCheck
  void Edit4Change(const std::string& text);  // flipRow and its label
  void F11Click();         // "F1": toggles the note
  void Symmetry1Click();   // "Symmetry"
  void istoYesNo1Click();  // "is to YesNo": toggle, full drawing

  // Draws the pending picture now (commands do this themselves when env.canvas is set).
  void paint(Canvas& canvas);

  // Generator run for n bits by a File item.
  static Generator generatorFor(FileItem item, int bits);

 private:
  struct Command;  // scope of one public command: draws its picture at the end
  void rebuild(FileItem item);
  void buildAndDraw();
  void showResult();
  void next(int level);
  void case0();
  void case1();
  void dLevel(int level);
  void allTopDown();
  void allBottomUp();
  void layoutsBuilt();
  int bits() const { return 6 + d_.bitsItem; }

  Diagram& d_;
  BenchView& v_;
  BenchEnv& env_;
  int depth_ = 0;
};

}  // namespace wb
