#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/chart.h"
#include "bittable/table_edits.h"
#include "trees/tree_view.h"

namespace wb {

// The groups of the tree window's View menu, in the menu's order.
enum class TreeGroup : int {
  Testtest,   // "testtest" -> "testest.h"
  Testtree,   // "testtree  4" -> "test tree"
  Proverk,    // "proverk"
  Nputik,     // "nputik" -> the group of "x53"
  I0XorI1,    // "i0XORi1" -> "i0^i1"
  Records,    // "tRR[]  10" -> "tRR[] tRR[]"
  ResultRR,   // "ResultRR" -> "Result RR"
  GraphPnP,   // "GraphPnP"
};
constexpr int kTreeGroups = 8;

// Texts of the record statistics labels ("kTR=", "kTRt=", "Ntot=", ...), as last shown.
struct RecordStatsText {
  std::string kTR = "0", kTRt = "0", Ntot = "0", N12 = "0", N100 = "0";
  std::string NNprav = "0", Neizv = "0", iLm = "0", Nprav = "0", Nddd = "0";
};

// The record view of the group "tRR[] tRR[]", as last shown.
struct RecordViewText {
  std::string ikTR = "0", nomTR = "0", iLev = "0", velTR = "0", Nrat = "0";
  std::array<std::string, 4> nomTRHex{"0", "0", "0", "0"};
  std::string OO = "0";     // "OO=": kTR + 1
  std::string dlput = "0";  // "dlput"
  std::array<std::string, 5> puti{};
};

// The path of "x53" and its row counts, as last shown.
struct PathText {
  std::string t = "0", t0 = "0", t1 = "0", dlput = "0";
  std::array<std::string, 3> puti{};
};

// The tree window's own state (check marks, radio items, settings typed into its
// fields) and what its controls show, as the commands leave them. Fields that show
// the table's size (Edit64, Edit65) are not kept here: the window always shows the
// current size.
struct TreeWindowView {
  // Menus.
  std::array<bool, kTreeGroups> groupChecked{false, false, false, false, true, false, false, true};
  std::array<bool, kTreeGroups> groupVisible{false, false, false, false, true, false, false, true};
  bool iasPAR = true, iesAbB = true, iesBbA = true, iesdAB = true;  // menu "PAR"
  bool testNEBR = false;  // "test NE BR": the generators keep the test row in the table
  bool estRECO = true;    // check mark of "estRECO"
  bool nodeTexts = true;  // the triangle shows node texts (off after "Sh tR 65" and the bench's layouts)
  bool estVIK = false;    // "estVIK": run 3 removes unused columns
  bool estNOT3 = false;   // "estNOT3": the 512-row generators invert column 3
  bool estAmb = true;     // "estAmb"; no command reads it

  // Radio groups and check boxes.
  int32_t viTree = 0;        // "Vi tree": 0 treein, 1 tree
  int32_t ruleItem = 0;      // "Занесение случайных"
  int32_t inMaM = 1;         // "in MaM"
  int32_t iRRab = 0;         // "iRRab (3)"
  int32_t glItem = 0;        // "GL"
  bool va = false, a = true, v = false;  // check boxes "v a", "a", "v"

  // Settings as typed or last shown in their fields.
  std::string edit67 = "20", edit68 = "1", edit69 = "1", edit70 = "6", edit71 = "100";
  std::string edit72 = "0";   // intre
  std::string edit73 = "0", edit74 = "0";  // i0, i1 ("X" after a one-step run)
  std::string edit75 = "13", edit77 = "nTR", edit78 = "0", edit79 = "8";
  std::string edit76 = "1";   // rootNom
  std::string edit80 = "0";   // OO
  std::string edit81 = "25";  // kTRmax
  std::string edit82 = "-1", edit83 = "-1", edit84 = "0", edit85 = "0";
  int32_t upDown1 = 0, upDown2 = 6, upDown3 = 0, upDown4 = 25;
  int32_t intre = 0;          // tree number of "Show 19"
  int32_t OO = 0;             // record shown by the record view
  int8_t Iobr = 0;            // beside "Iobr=", read by the matrix set-up
  int32_t kOk = 0, edit75Value = 13, GR1 = 0;  // kept and shown only

  // What the triangle and the other groups show.
  TreeView triangle;               // node fields, level-6 labels, counts, level labels
  std::string label100 = "16";     // RAZz0 - 1
  std::string D0 = "0", D1 = "0", Lintre = "0", NumTr = "0";
  RecordStatsText recordStats;
  RecordViewText recordView;
  PathText path;
  std::vector<std::string> resultRR;  // the velTR of records 0..9 ("Result RR")
  std::vector<ChartSeries> chart;     // GraphPnP
  std::string panel1;                 // inner counts before and after "RASH 10"
  std::string button47 = "op tr 47";  // caption of "op tr 47": the inner count
  TableListing table;                   // ListBox1
  std::string statsLine;                // Edit66
  bool specialRowListed = false;  // the list of the special row (ListBox2) shows its line
  std::string label91 = "X", label92 = "X", label2 = "0";
  std::string sumNOT = "0", sumEqtRR = "0";
  std::string status;
  bool timer1On = false, timer2On = false;
};

// Merges a drawing of the triangle into what it shows: node fields and level-6 labels
// whole, the counts and level labels only as far as the drawing drew them.
void showTriangle(TreeView& shown, const TreeView& drawn);

}  // namespace wb
