#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "bench/generator_tails.h"
#include "bench/generators.h"
#include "trees/one_step_run.h"
#include "bittable/table_edits.h"
#include "trees/tree_conversion.h"
#include "trees/tree_view.h"
#include "trees/tree_walk.h"
#include "ui/model/window.h"

namespace wb::ui {

class Application;

// The tree window (TForm3): the six-level tree view with its navigation and example
// trees, the conversions between treein and the record list, the record walk with
// its statistics and chart, and the bit-table view and edits of the tree window.
class TreeWindow : public Window {
 public:
  explicit TreeWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);
  void FormShow() override;

  TreeStats stats;         // D0, D1, record statistics, walk counts, inner counts
  WalkSettings walk;       // kTRmax, kTstrob, viewRecords, quietRun, ISAmb
  TableOperands ops;       // i0, i1, Nmno
  int32_t intre = 0;       // tree number of "Show 19"
  int32_t Lintre = 0;      // level count of the tree read last
  int32_t OO = 0;          // record shown by the record view
  int32_t lastPathRows = 0;  // t of the last "Button61"
  int8_t Iobr = 0;         // flag beside "Iobr=" (read by the matrix set-up)
  int32_t kOk = 0;         // kept and shown only
  int32_t edit75 = 13;     // number of the "testest.h" field, kept only
  int32_t GR1 = 0;         // number beside "GR1=", kept only
  RunState run;            // nK, sumNOT, sumEqtRR, Eq, NOT, saved statistics
  RunLists lists;          // matrix list, result list, special row
  bool estAmb = true;      // flag of "estAmb"; no operation reads it

  // Drawing.
  void Button1Click();   // "treein 1"
  void Button2Click();   // "tree 2"
  void Button65Click();  // "Sh tR 65"
  void ButtonA0Click();  // "A=0"
  // Conversion, walk and statistics.
  void Button17Click();  // "treein=tree+TT0"
  void Button18Click();  // "nah ttes 18"
  void Button52Click();  // "trin -> tRR 52"
  void Button67Click();  // "tRR -> trin 67"
  void Button77Click();  // "r tR 77"
  void Button24Click();  // "w tR 24"
  void Button79Click();  // "N=0"
  void Button66Click();  // "pos DEREV 66"
  void Button68Click();  // "RA (P) 68"
  void Button10Click();  // "RASH 10"
  void Button47Click();  // "op tr 47"
  void Button53Click();  // "x53"
  void Button61Click();  // "Button61"
  void Button19Click();  // "Show 19"
  void Button20Click();  // "test tr 20"
  void Button71Click();  // record view
  // Bit-table view and edits.
  void Button8Click();   // "Pok dt"
  void Button84Click();  // "Pok 2"
  void Button9Click();   // "9"
  void Button14Click();  // "R 14"
  void Button13Click();  // "W 13"
  void Button90Click();  // "n 90"
  void Button26Click();  // "0=0^1 26"
  void Button11Click();  // "1=1^0 11"
  void Button46Click();  // "R+ 0*1"
  void Button28Click();  // "R-- 28"
  void Button62Click();  // "3 v od 62"
  void Button6Click();   // "ZANESTI"
  // Transform, one-step runs and checks.
  void Button82Click();  // "0 82"
  void Button85Click();  // "conv MA 85"
  void Button80Click();  // "w m 80"
  void Button81Click();  // "r m 81"
  void Button83Click();  // "w83"
  void Button88Click();  // "w 88"
  void Button98Click();  // "98 w4 2"
  void Button99Click();  // "99 r4 2"
  void Button92Click();  // "r DT 92"
  void Button93Click();  // "w DT 93"
  void Button21Click();  // "ch s zap 21"
  void Button70Click();  // "Check 70"
  void Button76Click();  // "ADD"
  void Button94Click();  // "VIK 94"
  void Button75Click();  // "1 st PR (2) 75"
  void Button78Click();  // "1 st PR (3) 78"
  void Timer1Timer();    // one one-step run per tick, chosen by iRRab
  // Generators and series.
  void generatorClick(Generator g);  // a generator of the menus "N**2" and "p N**2"
  void Timer1en1Click();  // "T1->en post PR (iR=2)": start one one-step run
  void Timer2en1Click();  // "T2->en post 256 PR (iR=3)": start a series
  void Button89Click();   // "DO 89"
  void Timer2Timer();     // next run of a series, or its summary

 private:
  void applyView(const TreeView& view);
  // Navigation: the new rootNom, shown in Edit76; redrawn from the records when
  // `fromRecords`, else as the view flag says.
  void navigate(int64_t newRootNom, bool fromRecords);
  void redraw();
  void showRecordStats(bool withNddd);
  void showColumns();  // Edit64 and Label100 follow RAZz and RAZz0
  void resetTree(bool pending);  // "RA (P) 68" and "RASH 10"
  void exampleTree(ExampleTree which);
  // A column command: on success the listing (unless quietRun) and, with `walk`,
  // the record walk.
  void afterColumnEdit(bool changed, bool thenWalk);
  // The state a one-step command works on.
  RunContext runContext();
  // The lists, the special row and the check labels as the commands left them.
  void showRunLists();
  void showSpecialRow();  // Label91 (class of rowTemp), Label92 ("NOT!"/"OK!")
  // What "99 r4 2" shows: counts, table view, statistics, records, tree view.
  void showPrSet(bool tables);
  // What a one-step run leaves shown; Timer1 off, Timer2 on in a series.
  void finishRun(bool variant3);
  // The generator of "GL", when an item is selected.
  void runGLGenerator();
  Application& app_;
};

}  // namespace wb::ui
