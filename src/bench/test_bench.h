#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/best_order.h"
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

// The test bench window's own state (its check marks and radio item) and what its
// controls show, as the commands leave it.
struct BenchView {
  int32_t bitsItem = 0;                      // "Number of bits" item: n = 6 + bitsItem
  FileItem fileItem = FileItem::N7bitn2171;  // the checked File item: the function
  // Functions menu: "rand()", "D(0)=!D(0)", "D(17)=!D(17)", "D(2) <-> D(5)".
  bool randomClasses = false, invertRow0 = false, invertRow17 = false, swapColumns25 = false;
  bool leavesOnTerminals = true;  // "is to YesNo"
  bool note = false;              // "F1": the note "Type \"All\"!" shows
  bool alignedRows = false;       // "Aligned rows": "DATA" shows its lines aligned

  std::array<bool, 8> nextEnabled{true,  true,  true, true, true,
                                  false, false, false};  // "Next3".."Next10" rows with their "D"
  bool case0Enabled = true;                              // "Case 0"
  bool case1Enabled = true;                              // "Case 1"
  std::array<int32_t, 9> result{};                       // numbers beside "3=" .. "11="
  std::string order;        // "Order": table columns the levels test, top down
  bool ownOrder = true;     // the diagram tests the bits in the bench's own order
  int32_t resultTotal = 0;  // number beside "S="
  // Counters of the group "Timer": rows "Not =", "Eq =", "Yes =", columns total, "d0", "d1".
  std::array<int32_t, 9> counters{};
  std::vector<std::string> log;            // the series log: one line per step of the flip series
  bool timerGroupVisible = false;          // group "Timer"
  bool seriesTimerOn = false;              // the flip series' timer (5 ms) running
  std::string checkCountText = "30";       // "N check ="
  std::string flipRowText = "-1";          // the flip row field: flipRow as last shown or typed
  std::string flipRowLabel = "-1";         // the label repeating flipRow
  std::string status;                      // status bar: exports, saved pictures, series progress
  DrawingText drawing;                     // group "DATA" lines and the "d=1" number
  BenchRedraw redraw = BenchRedraw::None;  // picture still to draw
};

// The flip series: one rebuild and reduction per table row with that row's class
// inverted, counting how the node total compares with nCheck.
struct FlipSeries {
  int32_t flipRow = -1;  // table row inverted after each rebuild (-1 = none)
  int32_t nCheck = 30;   // node total the counters compare with ("N check =")
  bool running = false;
  int32_t notCount = 0, notD0 = 0, notD1 = 0;  // totals below nCheck
  int32_t eqCount = 0, eqD0 = 0, eqD1 = 0;     // totals equal to nCheck
  int32_t yesCount = 0, yesD0 = 0, yesD1 = 0;  // totals above nCheck
};

// The tables and services the test bench uses from the rest of the program.
struct BenchEnv {
  BitTable& dt;
  TreeStore& trees;  // tree/treein receive the layouts
  GeneratorState& gen;
  Rng& rng;
  Canvas* canvas = nullptr;  // drawing surface; null: pictures are not drawn
  // Runs a generator as the tree window's generator command does (fill, tail and the
  // tree window's displays). Empty: the fill only.
  std::function<void(Generator)> runGenerator;
  // Called when a command has written layouts into tree and treein (the tree window's
  // node texts then go off). May be empty.
  std::function<void()> layoutsBuilt;
  // On: a command does not draw its picture; it sets only the pixels the picture would
  // set outside the drawing area (below it the pictures pile up, the area itself the
  // next picture clears) and lists the table, and the picture waits for paint(): a
  // window draws only the pictures it shows, and they come out the same.
  bool deferPictures = false;
};

// The commands of the test bench "OBBD". A command leaves the picture it asks for in
// the view (BenchView::redraw); finishCommand() draws it once, when the window's
// command ends.
class TestBench {
 public:
  TestBench(Diagram& d, FlipSeries& series, BenchView& view, BenchEnv& env)
      : d_(d), series_(series), v_(view), env_(env) {}

  // Opening: check marks reset, "6 bit (64)", then "n-bit n**2 (1-n)".
  void open();
  // The complete tree of the current table, drawn (what a repaint of the window does).
  void redrawCompleteTree();

  // "Number of bits": the rows of "Next8".."Next10" follow it, then a rebuild.
  void chooseBits(int item);
  // A File item: the function of the table, then a rebuild.
  void chooseFunction(FileItem item);

  // "Next<level>": the first equivalent pair of the level and its parent, highlighted.
  // "D" of the level: next and merge until no pair is left. Nothing while the level's
  // row is disabled. Precondition of the level: 3..10.
  void nextPair(int level);
  void reduceLevel(int level);
  void applyCase0();      // "Case 0": merge a pair with a shared parent
  void applyCase1();      // "Case 1": merge a pair without one
  void reduceTopDown();   // "ALL "
  void reduceBottomUp();  // "ALL (2)"
  // "Best order" and "Sift": the function's diagram reduced in an order of its bits with
  // the fewest inner nodes (exact), or in the order sifting finds; the table stays, and
  // the next "ALL " reduces in the bench's own order again.
  void showBestOrder();
  void showSiftedOrder();
  // "Import function...": a truth table of 2 to 20 bits from CSV or ARFF (function_orders.h)
  // becomes the bench's function. 6 to 9 bits go into the table and are reduced by
  // "ALL " and drawn; any other size is reduced beside the drawing, which stays as it
  // was (the status bar says so), and "ALL ", "Best order" (exact up to 16 bits,
  // sifting beyond) and "Sift" work on it until a File item or "Number of bits" brings
  // back a generated function. A file that is no such table changes nothing.
  void importFunction(const std::optional<std::string>& path);
  // The function imported beside the drawing, when there is one.
  const TruthTable* importedFunction() const { return d_.imported.bits ? &d_.imported : nullptr; }

  // Functions menu: each toggles its check mark (used at the next rebuild).
  void toggleRandomClasses() { v_.randomClasses = !v_.randomClasses; }
  void toggleInvertRow0() { v_.invertRow0 = !v_.invertRow0; }
  void toggleInvertRow17() { v_.invertRow17 = !v_.invertRow17; }
  void toggleSwapColumns25() { v_.swapColumns25 = !v_.swapColumns25; }

  void showSeriesGroup();  // "Begin": the group "Timer" shown, its log cleared
  // "Stop series": a running flip series ends at the row it reached, the status bar
  // saying how far it came; the log and counters keep what the rows done gave.
  void stopFlipSeries();
  void hideSeriesGroup();  // "End": the group hidden (a running series goes on)
  void startFlipSeries();  // "Do"
  void flipSeriesStep();   // one tick of the timer
  void typeCheckCount(const std::string& text);  // "N check =": nCheck
  void typeFlipRow(const std::string& text);     // the flip row field: flipRow and its label
  void toggleNote();                             // "F1"
  void toggleAlignedRows();                      // "Aligned rows"
  // "Export DOT...": the diagram as it stands written to path as Graphviz DOT; the
  // status bar says what was written or what failed. Nothing when there is no path
  // (the dialog was cancelled).
  void exportDot(const std::optional<std::string>& path);
  void drawSymmetric();            // "Symmetry"
  void toggleLeavesOnTerminals();  // "is to YesNo": toggle, full drawing

  // The end of a command that draws (if env.canvas is set): the table listing, then the
  // pending picture, or with env.deferPictures only its pixels outside the drawing area.
  // After other commands nothing is drawn.
  void finishCommand();
  // Draws the pending picture now.
  void paint(Canvas& canvas);
  bool picturePending() const { return v_.redraw != BenchRedraw::None; }

  // Generator run for n bits by a File item.
  static Generator generatorFor(FileItem item, int bits);

 private:
  void drawPicture(Canvas& canvas);
  void finishPicture(Canvas& canvas);
  void rebuild(FileItem item);
  void regenerate(FileItem item);
  void clearResult();
  void buildAndDraw();
  void ownOrderDrawn();
  void shortcutTaken();
  void countSeriesResult();
  void showResult();
  void findPairOf(int level);
  void case0();
  void case1();
  void dLevel(int level);
  void allTopDown();
  void reduceAllLevels();
  void showOrder(const VariableOrder& order, const std::string& name);
  void showImported(const std::vector<int>& columns);
  void allBottomUp();
  void layoutsBuilt();
  void showFlipRow();
  int bits() const { return 6 + v_.bitsItem; }

  Diagram& d_;
  FlipSeries& series_;
  BenchView& v_;
  BenchEnv& env_;
  bool drawingCommand_ = false;  // a command that draws ran since the last finishCommand()
};

}  // namespace wb
