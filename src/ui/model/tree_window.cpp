/*
 * Builds the tree window as one table of named controls and binds handlers to those names, with
 * the data itself kept in the application's workbench. A handler typically changes the bit table,
 * the trees or the record list through a library function and then calls other click methods to
 * refresh the fields, the table list and the triangle. The same click methods serve as building
 * blocks for longer commands, so their order matters. Runs go through two timers: Timer1 performs
 * a step, and Timer2 starts the next one of a series. registerData publishes the same state as
 * text under fixed names.
 */
#include "ui/model/tree_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "bench/series.h"
#include "bittable/table_files.h"
#include "bittable/table_listing.h"
#include "core/text.h"
#include "trees/node_numbers.h"
#include "trees/tree_files.h"
#include "trees/transform.h"
#include "trees/tree_records.h"
#include "ui/model/application.h"

namespace wb::ui {

namespace {

using K = ControlKind;

// The triangle: node fields of levels 0..5 centred in their share of the width,
// the counts of levels 1..4 under their fields, level 6 as two staggered label rows.
constexpr int kTriX = 30;
constexpr int kTriW = 960;
// Indexed by level 0..5. Rows are 56 pixels apart, which leaves room under a 22 pixel field for
// its 16 pixel count label.
constexpr int kFieldY[6] = {22, 78, 134, 190, 246, 302};
constexpr int kFieldW[6] = {64, 64, 60, 52, 44, 28};
constexpr int kDeepY[2] = {340, 360};

// Count labels of slots 1..30, in slot order.
const char* const kCountLabels[31] = {
    "Label1",   "Label5",   "Label4",   "Label6",   "Label7",   "Label9",   "Label8",
    "Label10",  "Label11",  "Label12",  "Label13",  "Label14",  "Label15",  "Label16",
    "Label17",  "Label170", "Label171", "Label194", "Label195", "Label196", "Label94",
    "Label198", "Label199", "Label200", "Label201", "Label202", "Label203", "Label204",
    "Label205", "Label206", "Label207"};
const char* const kLevelLabels[7] = {"Label131", "Label132", "Label133", "Label134",
                                     "Label135", "Label136", "Label221"};

// Finds the level by comparing the slot with the first slot of the next level, (2 << L) - 1. Slot
// 2 stops at L = 1 because 3 is greater than 2; slot 3 goes on to L = 2.
int levelOfSlot(int p) {
  int L = 0;
  while ((2 << L) - 1 <= p) L++;
  return L;
}

// Level L has 1 << L nodes, and i counts them from the left. Slot 3 has L = 2 and i = 0, so its
// centre is 30 + 960 / 8 = 150; slot 6 has i = 3 and gets 30 + 7 * 960 / 8 = 870.
int slotCentre(int p) {
  const int L = levelOfSlot(p);
  const int i = p - ((1 << L) - 1);
  return kTriX + (2 * i + 1) * kTriW / (2 << L);
}

// The slot must be below 63, since kFieldW and kFieldY end at level 5. Slot 1 gets x = 270 - 32 =
// 238 and y = 78.
Geometry fieldGeo(int p) {
  const int L = levelOfSlot(p);
  return {slotCentre(p) - kFieldW[L] / 2, kFieldY[L], kFieldW[L], 22};
}

std::string num(int64_t v) { return std::to_string(v); }

// A caption label with the control that shows its value.
void captioned(std::vector<ControlSpec>& v, const std::string& capName, const std::string& cap,
               const std::string& valueName, K valueKind, const std::string& init,
               const std::string& parent, int x, int y, int capW, int valueW) {
  // The label is three pixels lower than its value so that the two texts line up, and buddy ties
  // it to the value's name. With x = 1004 and capW = 50 the value control starts at 1056.
  v.push_back({.name = capName, .kind = K::Label, .caption = cap, .parent = parent,
               .geo = {x, y + 3, capW, 18}, .buddy = valueName});
  v.push_back({.name = valueName, .kind = valueKind, .caption = init, .parent = parent,
               .geo = {x + capW + 2, y, valueW, valueKind == K::Edit ? 22 : 22}});
}

void button(std::vector<ControlSpec>& v, const std::string& name, const std::string& caption,
            const std::string& parent, Geometry geo, bool visible = true) {
  // A hidden button still has a name that a handler can be bound to, which is how commands used by
  // other commands are kept out of sight.
  v.push_back({.name = name, .kind = K::Button, .caption = caption, .parent = parent,
               .geo = geo, .visible = visible});
}

void menuItem(std::vector<ControlSpec>& v, const std::string& name, const std::string& caption,
              const std::string& menu, bool autoCheck = false, bool checked = false) {
  v.push_back({.name = name, .kind = K::MenuItem, .caption = caption, .parent = menu,
               .checked = checked, .autoCheck = autoCheck});
}

// The names in these rows are the keys that the constructor and the click methods use for lookups,
// so a renamed row needs the same change there. The order of the rows matters too: where two
// controls share a caption, the earlier one is found by it.
std::vector<ControlSpec> treeControls() {
  std::vector<ControlSpec> v;

  // Menus.
  v.push_back({.name = "BBD1", .kind = K::Menu, .caption = "BBD"});
  menuItem(v, "HaveForms1", "Have  Forms", "BBD1");
  v.push_back({.name = "View1", .kind = K::Menu, .caption = "View"});
  // The handlers of the View items read the check mark and do not toggle it, so these items need
  // autoCheck. The two that start checked, "i0XORi1" and "GraphPnP", belong to the two groups that
  // are created visible.
  menuItem(v, "testtest1", "testtest", "View1", true);
  menuItem(v, "testtree1", "testtree  4", "View1", true);
  menuItem(v, "oroverk1", "proverk", "View1", true);
  menuItem(v, "nputik1", "nputik", "View1", true);
  menuItem(v, "i0XOR1", "i0XORi1", "View1", true, true);
  menuItem(v, "tRR1", "tRR[]  10", "View1", true);
  menuItem(v, "ResultRR1", "ResultRR", "View1", true);
  menuItem(v, "GraphPnP1", "GraphPnP", "View1", true, true);
  v.push_back({.name = "PAR1", .kind = K::Menu, .caption = "PAR"});
  menuItem(v, "iasPAR1", "ias PAR", "PAR1", true, true);
  menuItem(v, "iesAbB1", "ies AbB", "PAR1", true, true);
  menuItem(v, "iesBbA1", "ies BbA", "PAR1", true, true);
  menuItem(v, "iesdAB1", "ies dAB", "PAR1", true, true);
  v.push_back({.name = "I01", .kind = K::Menu, .caption = "I0"});
  menuItem(v, "chekcol1", "chek col", "I01");
  menuItem(v, "delI1raws1", "del I1 raws", "I01");
  menuItem(v, "delrawnra1", "del raw I0 (nra)", "I01");
  menuItem(v, "delcolRAZz1", "del col (RAZz)", "I01");
  menuItem(v, "addd111", "add d1=0", "I01");
  menuItem(v, "testNEBR1", "test NE BR", "I01", true);
  v.push_back({.name = "rand1", .kind = K::Menu, .caption = "rand ()"});
  menuItem(v, "ALLrand1", "ALL rand()", "rand1");
  menuItem(v, "r1", "1 bit exch", "rand1");
  menuItem(v, "i0colNOT1", "i0 col - NOT", "rand1");
  v.push_back({.name = "MATR1", .kind = K::Menu, .caption = "MATR"});
  menuItem(v, "N0111", "dt[1][1]=!", "MATR1");
  menuItem(v, "mkrand1", "mk rand", "MATR1");
  menuItem(v, "estRECO1", "estRECO", "MATR1", true, true);
  menuItem(v, "estVIK1", "estVIK", "MATR1", true);
  menuItem(v, "estNOT31", "estNOT3", "MATR1", true);
  menuItem(v, "estAmb1", "estAmb", "MATR1", true, true);
  menuItem(v, "Timer1en1", "T1->en post PR (iR=2)", "MATR1");
  menuItem(v, "Timer2en1", "T2->en post 256 PR (iR=3)", "MATR1");
  // The test-function generators.
  v.push_back({.name = "NN2Menu", .kind = K::Menu, .caption = "N**2"});
  // The first element spells out std::pair so that the type of the list can be deduced; the others
  // can then be plain braces. Each name listed here needs its entry in the generator table of the
  // constructor.
  for (auto [name, caption] :
       {std::pair{"Nsqrt1", "N sqrt 16"}, {"Nsqrt321", "N sqrt 32"}, {"Nsqrt641", "N sqrt 64"},
        {"N2", "N sqrt 128"}, {"Nsqrt2561", "N sqrt 256"}, {"Nsqrt5121", "N sqrt 512"},
        {"Nsqrt10241", "N sqrt 1024"}, {"Nsqrt20481", "N sqrt 2048"}, {"cteporst1", "cteporst"}})
    menuItem(v, name, caption, "NN2Menu");
  v.push_back({.name = "pNN2Menu", .kind = K::Menu, .caption = "p N**2"});
  for (auto [name, caption] : {std::pair{"N641", "6- 64"}, {"N91281", "7-128"},
                               {"N82561", "8-256"}, {"N95121", "9-512"}})
    menuItem(v, name, caption, "pNN2Menu");

  // Right column: limits, settings, example trees, commands.
  const int rx = 1004;
  // The special-row check's class and verdict, in the top right corner.
  v.push_back({.name = "Label91", .kind = K::Label, .caption = "X", .geo = {1610, 4, 40, 18},
               .bold = true});
  v.push_back({.name = "Label92", .kind = K::Label, .caption = "X", .geo = {1660, 4, 56, 18},
               .bold = true});
  // The numbers in these three rows are starting captions. FormShow replaces them with NRAMA,
  // RAZMAX and NBRANC, so a changed constant shows correctly without an edit here.
  captioned(v, "NramaCaption", "NRAMA=", "NramaValue", K::Label, "2048", "", rx, 2, 56, 44);
  captioned(v, "RazmaxCaption", "RAZMAX=", "RazmaxValue", K::Label, "13", "", rx + 106, 2, 60, 40);
  captioned(v, "NbrancCaption", "NBRANC=", "NbrancValue", K::Label, "1024", "", rx, 22, 56, 44);
  captioned(v, "Edit65Caption", "nra", "Edit65", K::Edit, "2048", "", rx, 44, 56, 70);

  const int ax = rx, bx = rx + 138;
  captioned(v, "pporCaption", "ppor=", "Edit67", K::Edit, "20", "", ax, 72, 50, 40);
  captioned(v, "NmnoCaption", "Nmno=", "Edit68", K::Edit, "1", "", ax, 98, 50, 40);
  captioned(v, "GGG3Caption", "GGG3=", "Edit69", K::Edit, "1", "", ax, 124, 50, 40);
  captioned(v, "NLEVCaption", "NLEV=", "Edit70", K::Edit, "6", "", ax, 150, 50, 40);
  // Sits two pixels to the right of Edit70, which ends at ax + 92, and shows the same NLEV.
  v.push_back({.name = "UpDown2", .kind = K::UpDown, .geo = {ax + 94, 150, 40, 22}, .min = 0,
               .max = 24, .value = 6});
  captioned(v, "NGLEVCaption", "NGLEV=", "Edit71", K::Edit, "100", "", ax, 176, 50, 40);
  captioned(v, "I0Caption", "I0=", "Edit83", K::Edit, "-1", "", bx, 72, 48, 60);
  captioned(v, "I1Caption", "I1=", "Edit82", K::Edit, "-1", "", bx, 98, 48, 60);
  captioned(v, "IobrCaption", "Iobr=", "Edit84", K::Edit, "0", "", bx, 124, 48, 60);
  captioned(v, "kOkCaption", "kOk=", "Edit85", K::Edit, "0", "", bx, 150, 48, 60);
  captioned(v, "GR1Caption", "GR1=", "Edit78", K::Edit, "0", "", bx, 176, 48, 60);

  // Example trees first, so that their captions "1" and "4" name them.
  const char* exampleNames[8] = {"Button3", "Button12", "Button25", "Button5",
                                 "Button4", "Button72", "Button73", "Button74"};
  const char* exampleCaptions[8] = {"1", "4", "R15", "R31", "SR 22", "t 72", "Button73", "Button74"};
  // Four buttons a row: k = 5 gives column 1 of the second row, at x = rx + 68 and y = 232.
  for (int k = 0; k < 8; k++)
    button(v, exampleNames[k], exampleCaptions[k], "",
           {rx + (k % 4) * 68, 206 + (k / 4) * 26, 64, 24});

  const int cw = 132;
  button(v, "Button65", "Sh tR 65", "", {ax, 262, cw, 24});
  button(v, "ButtonA0", "A=0", "", {bx, 262, cw, 24});
  button(v, "Button52", "trin -> tRR 52", "", {ax, 288, cw, 24});
  button(v, "Button67", "tRR -> trin 67", "", {bx, 288, cw, 24});
  button(v, "Button77", "r tR 77", "", {ax, 314, cw, 24});
  button(v, "Button24", "w tR 24", "", {bx, 314, cw, 24});
  button(v, "Button79", "N=0", "", {ax, 340, cw, 24});
  button(v, "Button66", "pos DEREV 66", "", {bx, 340, cw, 24});
  button(v, "Button68", "RA (P) 68", "", {ax, 366, cw, 24});
  button(v, "Button47", "op tr 47", "", {bx, 366, cw, 24});
  button(v, "Button87", "Form 4", "", {ax, 392, cw, 24});
  // The click methods set the index themselves, 0 when they draw treein and 1 when they draw tree,
  // so the group tells which of the two arrays the triangle shows.
  v.push_back({.name = "ViTree", .kind = K::RadioGroup, .caption = "Vi tree",
               .geo = {bx, 390, cw, 56}, .items = {"treein", "tree"}, .value = 0});
  // Commands that other commands run; never shown.
  for (auto [name, caption] : {std::pair{"Button1", "treein 1"}, {"Button2", "tree 2"},
                               {"Button17", "treein=tree+TT0"}, {"Button18", "nah ttes 18"},
                               {"Button14", "R 14"}, {"Button13", "W 13"}, {"Button90", "n 90"}})
    button(v, name, caption, "", {ax, 420, cw, 24}, false);

  // Group "test tree".
  v.push_back({.name = "GroupBox4", .kind = K::Group, .caption = "test tree",
               .geo = {rx, 448, 272, 130}, .visible = false});
  captioned(v, "intreCaption", "intre=", "Edit72", K::Edit, "0", "GroupBox4", 8, 18, 44, 50);
  // The upper limit matches the clamp in the handler of Edit72, so both controls allow the same
  // stored-tree numbers, 0 to kMaxTreeFiles - 1.
  v.push_back({.name = "UpDown1", .kind = K::UpDown, .parent = "GroupBox4",
               .geo = {106, 18, 44, 22}, .min = 0, .max = kMaxTreeFiles - 1});
  button(v, "Button19", "Show 19", "GroupBox4", {156, 18, 108, 24});
  captioned(v, "LintreCaption", "Lintre=", "LintreValue", K::Label, "0", "GroupBox4", 8, 46, 50, 40);
  captioned(v, "NumTrCaption", "NumTr= ", "NumTrValue", K::Label, "0", "GroupBox4", 110, 46, 54, 40);
  button(v, "Button20", "test tr 20", "GroupBox4", {8, 72, 108, 24});
  captioned(v, "D0Caption", "D0=", "D0Value", K::Label, "0", "GroupBox4", 8, 100, 30, 60);
  captioned(v, "D1Caption", "D1=", "D1Value", K::Label, "0", "GroupBox4", 110, 100, 30, 60);

  // Group "tRR[] tRR[]": the record view.
  v.push_back({.name = "GroupBox10", .kind = K::Group, .caption = "tRR[] tRR[]",
               .geo = {rx, 582, 272, 246}, .visible = false});
  button(v, "Button71", "Button71", "GroupBox10", {8, 18, 80, 24});
  captioned(v, "OOCaption", "OO=", "OOValue", K::Label, "0", "GroupBox10", 94, 18, 30, 40);
  v.push_back({.name = "Edit80", .kind = K::Edit, .caption = "0", .parent = "GroupBox10",
               .geo = {170, 18, 50, 22}});
  v.push_back({.name = "UpDown3", .kind = K::UpDown, .parent = "GroupBox10",
               .geo = {222, 18, 44, 22}, .min = 0, .max = 1000});
  const char* recordCaptions[5] = {"tRR{}.ikTR", "tRR[].nomTR", "tRR[].iLev", "tRR[].velTR",
                                   "iRR[].Nrat"};
  const char* recordNames[5] = {"ikTR", "nomTR", "iLev", "velTR", "Nrat"};
  // The value controls are named after the record's members, not after the captions; Button71Click
  // fills them by those names.
  for (int k = 0; k < 5; k++)
    captioned(v, std::string(recordNames[k]) + "Caption", recordCaptions[k],
              std::string(recordNames[k]) + "Value", K::Label, "0", "GroupBox10", 8, 48 + 22 * k,
              80, 66);
  v.push_back({.name = "PathGroup", .kind = K::Group, .caption = "puti", .parent = "GroupBox10",
               .geo = {164, 46, 102, 150}});
  captioned(v, "dlputCaption", "dlput", "dlputValue", K::Label, "0", "PathGroup", 6, 18, 44, 44);
  for (int k = 0; k < 5; k++)
    captioned(v, "puti" + num(k) + "Caption", "puti[" + num(k) + "]", "puti" + num(k) + "Value",
              K::Label, "", "PathGroup", 6, 40 + 21 * k, 44, 44);
  // One label for each of the four elements of nomTR, two a row: element 3 stands at x = 138 and y
  // = 222.
  for (int k = 0; k < 4; k++)
    v.push_back({.name = "nomTRHex" + num(k), .kind = K::Label, .caption = "0",
                 .parent = "GroupBox10", .geo = {8 + (k % 2) * 130, 200 + (k / 2) * 22, 124, 20}});

  // The triangle: count of the root above it, the root's navigation beside it.
  v.push_back({.name = "Label1", .kind = K::Label, .caption = "0",
               .geo = {slotCentre(0) - 32, 3, 64, 16}});
  for (int p = 0; p < 63; p++)
    v.push_back({.name = "Edit" + num(p + 1), .kind = K::Edit, .caption = "", .geo = fieldGeo(p)});
  // Covers levels 1..4. Odd slots are the left, "no" children and even slots the right, "yes"
  // children, with capitals at level 1. These words stay until a drawing puts counts in their
  // place.
  for (int p = 1; p < 31; p++) {
    const int L = levelOfSlot(p);
    const bool yes = p % 2 == 0;
    const char* caption = L == 1 ? (yes ? "ДА" : "НЕТ") : (yes ? "да" : "нет");
    const Geometry f = fieldGeo(p);
    v.push_back({.name = kCountLabels[p], .kind = K::Label, .caption = caption,
                 .geo = {f.x, f.y + 24, std::max(f.w, 44), 16}});
  }
  // Centres at level 6 are 7 or 8 pixels from the edge of a node's share and about 15 from each
  // other, less than a label's width of 28. Even k go to the upper row and odd k to the lower one,
  // which doubles the distance within a row.
  for (int k = 0; k < 64; k++)
    v.push_back({.name = "Label" + num(18 + k), .kind = K::Label, .caption = "",
                 .geo = {slotCentre(63 + k) - 14, kDeepY[k % 2], 28, 18}});
  button(v, "Button9", "9", "", {290, 430, 76, 24});  // before the navigation digit "9"
  const int rootX = slotCentre(0) - 32;
  button(v, "Button48", "-", "", {rootX - 30, 22, 26, 22});
  button(v, "Button49", "+", "", {rootX + 68, 22, 26, 22});
  button(v, "Button50", "+", "", {rootX + 96, 22, 26, 22});
  button(v, "Button36", "=0", "", {rootX + 124, 22, 32, 22});
  captioned(v, "rootNomCaption", "rootNom=", "Edit76", K::Edit, "1", "", rootX + 164, 22, 60, 70);
  // Level 6 has two label rows at 340 and 360, so its level label takes a height between them, 340
  // + 8 + 3 = 351.
  for (int k = 0; k < 7; k++)
    v.push_back({.name = kLevelLabels[k], .kind = K::Label, .caption = num(k),
                 .geo = {4, (k < 6 ? kFieldY[k] : kDeepY[0] + 8) + 3, 22, 18}});
  const char* navNames[14] = {"Button30", "Button31", "Button32", "Button33", "Button34",
                              "Button35", "Button37", "Button38", "Button39", "Button40",
                              "Button41", "Button42", "Button43", "Button44"};
  const char* navCaptions[14] = {"1", "2", "3", "4", "5", "6", "7",
                                 "8", "9", "10", "11-", "12", "13", "14"};
  // The tables start with the left child, so entry k belongs to slot k + 1. Button36 is missing
  // from the names because it is the "=0" button beside the root.
  for (int k = 0; k < 14; k++) {
    const Geometry f = fieldGeo(k + 1);
    button(v, navNames[k], navCaptions[k], "", {f.x + f.w + 3, f.y, k < 6 ? 26 : 30, 22});
  }

  // Groups "testest.h" and "proverk" in the free corner left of the root.
  v.push_back({.name = "GroupBox6", .kind = K::Group, .caption = "testest.h",
               .geo = {34, 0, 170, 64}, .visible = false});
  v.push_back({.name = "Edit75", .kind = K::Edit, .caption = "13", .parent = "GroupBox6",
               .geo = {8, 22, 50, 22}});
  v.push_back({.name = "TestestLabel", .kind = K::Label, .caption = "0", .parent = "GroupBox6",
               .geo = {66, 24, 96, 18}});
  v.push_back({.name = "GroupBox1", .kind = K::Group, .caption = "proverk",
               .geo = {210, 0, 170, 64}, .visible = false});
  v.push_back({.name = "ProverkLabel1", .kind = K::Label, .caption = "0", .parent = "GroupBox1",
               .geo = {8, 24, 70, 18}});
  v.push_back({.name = "ProverkLabel2", .kind = K::Label, .caption = "0", .parent = "GroupBox1",
               .geo = {88, 24, 70, 18}});

  // Below the triangle: the table list and its buttons.
  v.push_back({.name = "ListBox1", .kind = K::ListBox, .geo = {6, 404, 262, 396}});
  captioned(v, "Edit64Caption", "RAZz-1", "Edit64", K::Edit, "16", "", 6, 806, 50, 50);
  captioned(v, "Label100Caption", "RAZz0-1", "Label100", K::Label, "16", "", 118, 806, 56, 40);
  captioned(v, "Edit66Caption", "9:", "Edit66", K::Edit, "", "", 6, 834, 20, 1248);
  button(v, "Button8", "Pok dt", "", {274, 404, 76, 24});
  button(v, "Button84", "Pok 2", "", {356, 404, 76, 24});
  button(v, "Button6", "ZANESTI", "", {356, 430, 76, 24});
  v.push_back({.name = "RadioGroup1", .kind = K::RadioGroup, .caption = "Занесение случайных",
               .geo = {274, 460, 158, 112},
               .items = {"Вер. = 0.5", "Вер р - 1-р", "Вер р - p+0.1", "Вер 1-p-0.1 - 1-р"},
               .value = 0});

  // Group "Result RR".
  v.push_back({.name = "GroupBox11", .kind = K::Group, .caption = "Result RR",
               .geo = {274, 576, 158, 252}, .visible = false});
  captioned(v, "kTRCaption", "kTR=", "kTRValue", K::Label, "0", "GroupBox11", 8, 18, 40, 60);
  captioned(v, "kTRtCaption", "kTRt=", "kTRtValue", K::Label, "0", "GroupBox11", 8, 40, 40, 60);
  v.push_back({.name = "ResultList", .kind = K::ListBox, .parent = "GroupBox11",
               .geo = {8, 66, 142, 178}});

  // Group "i0^i1": the column operands and commands.
  v.push_back({.name = "GroupBox5", .kind = K::Group, .caption = "i0^i1",
               .geo = {438, 404, 220, 232}});
  captioned(v, "i0Caption", "i0=", "Edit73", K::Edit, "0", "GroupBox5", 8, 18, 24, 50);
  captioned(v, "i1Caption", "i1=", "Edit74", K::Edit, "0", "GroupBox5", 112, 18, 24, 50);
  const char* columnButtons[10][2] = {{"Button26", "0=0^1 26"}, {"Button11", "1=1^0 11"},
                                      {"Button59", "0=!0 59"},  {"Button60", "1=!1 60"},
                                      {"Button46", "R+ 0*1"},   {"Button28", "R-- 28"},
                                      {"Button57", "+ 0 57"},   {"Button29", "- 0 29"},
                                      {"Button62", "3 v od 62"}, {"Button10", "RASH 10"}};
  // Two buttons a row. The last one, "RASH 10", is created hidden; Button62Click and Button76Click
  // call its method directly.
  for (int k = 0; k < 10; k++)
    button(v, columnButtons[k][0], columnButtons[k][1], "GroupBox5",
           {8 + (k % 2) * 104, 46 + (k / 2) * 26, 100, 24}, k != 9);
  v.push_back({.name = "Panel1", .kind = K::Label, .caption = "", .parent = "GroupBox5",
               .geo = {8, 180, 204, 40}});

  // Group of "x53": the path of a tree slot and its row counts.
  v.push_back({.name = "GroupBox7", .kind = K::Group, .caption = "nputik",
               .geo = {438, 640, 220, 188}, .visible = false});
  v.push_back({.name = "Edit77", .kind = K::Edit, .caption = "nTR", .parent = "GroupBox7",
               .geo = {8, 18, 60, 22}});
  button(v, "Button53", "x53", "GroupBox7", {72, 18, 50, 24});
  button(v, "Button61", "Button61", "GroupBox7", {126, 18, 86, 24});
  captioned(v, "x53tCaption", "t", "x53t", K::Label, "0", "GroupBox7", 8, 48, 14, 50);
  // Plain captions: "0" and "1" keep naming the buttons of those captions.
  v.push_back({.name = "x53t0Caption", .kind = K::Label, .caption = "0", .parent = "GroupBox7",
               .geo = {80, 51, 12, 18}});
  v.push_back({.name = "x53t0", .kind = K::Label, .caption = "0", .parent = "GroupBox7",
               .geo = {94, 48, 44, 22}});
  v.push_back({.name = "x53t1Caption", .kind = K::Label, .caption = "1", .parent = "GroupBox7",
               .geo = {144, 51, 12, 18}});
  v.push_back({.name = "x53t1", .kind = K::Label, .caption = "0", .parent = "GroupBox7",
               .geo = {158, 48, 54, 22}});
  captioned(v, "x53dlputCaption", "dlput=", "x53dlput", K::Label, "0", "GroupBox7", 8, 76, 44,
            50);
  // Three labels are all that fit here, so Button53Click shows at most the first three steps of a
  // path.
  for (int k = 0; k < 3; k++)
    v.push_back({.name = "x53puti" + num(k), .kind = K::Label, .caption = "",
                 .parent = "GroupBox7", .geo = {8 + 68 * k, 104, 62, 22}});

  // Group "GraphPnP": the walk's chart, its settings and statistics.
  v.push_back({.name = "GroupBox12", .kind = K::Group, .caption = "GraphPnP",
               .geo = {664, 404, 334, 424}});
  v.push_back({.name = "Chart1", .kind = K::Chart, .parent = "GroupBox12",
               .geo = {6, 18, 322, 222}});
  button(v, "Button22", "3=!3", "GroupBox12", {272, 24, 50, 22});
  captioned(v, "kTRmaxCaption", "kTRmax", "Edit81", K::Edit, "25", "GroupBox12", 8, 248, 50, 44);
  v.push_back({.name = "UpDown4", .kind = K::UpDown, .parent = "GroupBox12",
               .geo = {106, 248, 44, 22}, .min = 0, .max = kTRmaxLimit, .value = 25});
  captioned(v, "kTstrobCaption", "kTstrob=", "Edit79", K::Edit, "8", "GroupBox12", 168, 248, 60,
            50);
  const char* statCaptions[8] = {"Ntot=", "NN1000=", "Nddd=", "iLm=",
                                 "N122=", "Nprav=", "NNprav=", "Neizv="};
  const char* statNames[8] = {"Ntot", "N100", "Nddd", "iLm", "N12", "Nprav", "NNprav", "Neizv"};
  // Some names differ from the captions: "NN1000=" stands beside N100Value and "N122=" beside
  // N12Value. Code that fills these values has to go by the names.
  for (int k = 0; k < 8; k++)
    captioned(v, std::string(statNames[k]) + "Caption", statCaptions[k],
              std::string(statNames[k]) + "Value", K::Label, "0", "GroupBox12",
              8 + (k % 2) * 160, 278 + (k / 2) * 24, 60, 80);

  // Right band: the transform, the PR set, the checks and the one-step runs.
  {
    const int x0 = 1290, w = 140, step = 144;
    const char* runButtons[17][2] = {
        {"Button82", "0 82"},          {"Button85", "conv MA 85"},   {"Button94", "VIK 94"},
        {"Button80", "w m 80"},        {"Button81", "r m 81"},       {"Button83", "w83"},
        {"Button88", "w 88"},          {"Button98", "98 w4 2"},      {"Button99", "99 r4 2"},
        {"Button92", "r DT 92"},       {"Button93", "w DT 93"},      {"Button21", "ch s zap 21"},
        {"Button70", "Check 70"},      {"Button76", "ADD"},          {"Button89", "DO 89"},
        {"Button75", "1 st PR (2) 75"}, {"Button78", "1 st PR (3) 78"}};
    // Three buttons a row: k = 16 lands in column 1 of row 5, at y = 158, and ends six pixels
    // above the radio groups at 188.
    for (int k = 0; k < 17; k++)
      button(v, runButtons[k][0], runButtons[k][1], "",
             {x0 + (k % 3) * step, 28 + (k / 3) * 26, w, 24});
    // The order of the items is part of the program: Button82Click casts the index straight to
    // MaMItem.
    v.push_back({.name = "RadioGroup5", .kind = K::RadioGroup, .caption = "in MaM",
                 .geo = {x0, 188, w, 104}, .items = {"1", "2", "P", "1+22"}, .value = 1});
    v.push_back({.name = "RadioGroup3", .kind = K::RadioGroup, .caption = "iRRab (3)",
                 .geo = {x0 + step, 188, w, 104},
                 .items = {"Pok tRR", "Pok 256 tRR", "Pok PRod", "Pok 256 PRog"}, .value = 0});
    // The index goes to glGenerator as it is, so adding or moving an item changes which generator
    // runs.
    v.push_back({.name = "RadioGroupGL", .kind = K::RadioGroup, .caption = "GL",
                 .geo = {x0 + 2 * step, 188, w, 204},
                 .items = {"", "16", "32", "64", "128", "256", "512", "1024", "2048"},
                 .value = 0});
    v.push_back({.name = "CheckBox1", .kind = K::CheckBox, .caption = "v a",
                 .geo = {x0, 298, 48, 20}});
    v.push_back({.name = "CheckBox2", .kind = K::CheckBox, .caption = "a",
                 .geo = {x0 + 54, 298, 40, 20}, .checked = true});
    v.push_back({.name = "CheckBox3", .kind = K::CheckBox, .caption = "v",
                 .geo = {x0 + 100, 298, 40, 20}});
    captioned(v, "sumNOTCaption", "sumNOT=", "sumNOTValue", K::Label, "0", "", x0, 322, 64, 60);
    captioned(v, "sumEqtRRCaption", "sumEqtRR=", "sumEqtRRValue", K::Label, "0", "", x0 + step,
              322, 76, 50);
    v.push_back({.name = "ListBox2", .kind = K::ListBox, .geo = {x0, 348, 2 * step - 4, 40}});
    v.push_back({.name = "RichEdit2", .kind = K::RichList, .geo = {x0, 398, 3 * step - 4, 226}});
    v.push_back({.name = "RichEdit1", .kind = K::RichList, .geo = {x0, 630, 3 * step - 4, 198}});
    // Timer1en1Click switches Timer1 on and finishRun switches it off. Timer2 is switched on by
    // finishRun during a series and switched off by its own handler.
    v.push_back({.name = "Timer1", .kind = K::Timer, .value = 10});
    v.push_back({.name = "Timer2", .kind = K::Timer, .value = 10});
  }
  // Rows "Check 70" answered against their class, on the chart.
  v.push_back({.name = "Label2", .kind = K::Label, .caption = "0", .parent = "GroupBox12",
               .geo = {214, 24, 54, 18}, .color = colors::red});

  v.push_back({.name = "StatusBar1", .kind = K::StatusBar});
  return v;
}

}  // namespace

// The base class gets the control rows first, so the names used below already exist when handlers
// are bound. The handlers keep this and references into app_.wb, which means that the application
// must outlive the window.
TreeWindow::TreeWindow(Application& app)
    : Window("tree", "Tree", 1730, 862, treeControls()), app_(app) {
  Workbench& wb = app_.wb;
  TreeStore& s = wb.trees;
  TreeSettings& set = wb.settings;
  BitTable& dt = wb.dt;
  // Reads a field when a handler runs, not when it is bound. The lambda holds just the window
  // pointer, so handlers can keep a copy of it.
  auto typed = [this](const char* field) { return atol32((*this)[field].text()); };

  auto openBench = [this] { app_.bench.open(true); };
  on("Button87", openBench);
  on("HaveForms1", openBench);

  // Drawing and conversion.
  on("Button1", [this] { Button1Click(); });
  on("Button2", [this] { Button2Click(); });
  on("Button65", [this] { Button65Click(); });
  on("ButtonA0", [this] { ButtonA0Click(); });
  on("Button17", [this] { Button17Click(); });
  on("Button18", [this] { Button18Click(); });
  on("Button52", [this] { Button52Click(); });
  on("Button67", [this] { Button67Click(); });
  on("Button77", [this] { Button77Click(); });
  on("Button24", [this] { Button24Click(); });
  on("Button79", [this] { Button79Click(); });
  on("Button66", [this] { Button66Click(); });
  on("Button68", [this] { Button68Click(); });
  on("Button10", [this] { Button10Click(); });
  on("Button47", [this] { Button47Click(); });
  on("Button53", [this] { Button53Click(); });
  on("Button61", [this] { Button61Click(); });
  on("Button19", [this] { Button19Click(); });
  on("Button20", [this] { Button20Click(); });
  on("Button71", [this] { Button71Click(); });
  // The new setting takes effect at the next drawing of treein; the click itself redraws nothing.
  on("estRECO1", [this] { app_.wb.nodeTextsOn = (*this)["estRECO1"].checked(); });

  // Navigation.
  on("Button30", [this, &set] { navigate(2LL * set.rootNom, true); });
  on("Button31", [this, &set] { navigate(2LL * set.rootNom + 1, true); });
  for (int k = 0; k < 4; k++)
    on("Button" + num(32 + k), [this, &set, k] { navigate(4LL * set.rootNom + k, true); });
  // Button37 to Button44 stand for k = 0..7, from the leftmost to the rightmost node three levels
  // down.
  for (int k = 0; k < 8; k++)
    on("Button" + num(37 + k), [this, &set, k] { navigate(8LL * set.rootNom + k, true); });
  // From here on the flag is false, so the window redraws from whichever source is being viewed,
  // while the numbered buttons above go to the records each time.
  on("Button48", [this, &set] { navigate(rootNomUp(set.rootNom), false); });
  on("Button49", [this, &set] { navigate(2LL * set.rootNom, false); });
  on("Button50", [this, &set] { navigate(2LL * set.rootNom + 1, false); });
  // The top is 1 in the record view and 0 otherwise.
  on("Button36", [this] { navigate(walk.viewRecords ? 1 : 0, false); });
  // The field is rewritten just when clamping changed the number, which leaves an acceptable entry
  // as it was typed.
  on("Edit76", [this, &set, typed] {
    const int32_t value = typed("Edit76");
    set.rootNom = clampRootNom(value);
    if (set.rootNom != value) showNumber("Edit76", set.rootNom);
    redraw();
  });

  // Example trees.
  on("Button3", [this] { exampleTree(ExampleTree::One); });
  on("Button12", [this] { exampleTree(ExampleTree::Four); });
  on("Button25", [this] { exampleTree(ExampleTree::R15); });
  on("Button5", [this] { exampleTree(ExampleTree::R31); });
  on("Button4", [this] { exampleTree(ExampleTree::SR22); });
  on("Button72", [this] { exampleTree(ExampleTree::T72); });
  on("Button73", [this] { exampleTree(ExampleTree::B73); });
  on("Button74", [this] { exampleTree(ExampleTree::B74); });

  // View menu: each item shows its group while checked.
  for (auto [item, group] : {std::pair{"testtest1", "GroupBox6"}, {"testtree1", "GroupBox4"},
                             {"oroverk1", "GroupBox1"}, {"nputik1", "GroupBox7"},
                             {"i0XOR1", "GroupBox5"}, {"tRR1", "GroupBox10"},
                             {"ResultRR1", "GroupBox11"}, {"GraphPnP1", "GroupBox12"}}) {
    // The handler is called long after this loop has ended, so it keeps its own copies of both
    // names. It reads the check mark at the click, and the group follows that mark.
    std::string itemName = item, groupName = group;
    on(itemName, [this, itemName, groupName] {
      (*this)[groupName].setVisible((*this)[itemName].checked());
    });
  }

  // Setting fields.
  on("Edit64", [this, &dt, typed] {
    // The field shows RAZz - 1, so a table with RAZz = 17 reads as 16. It is corrected when
    // setBitCount answers with a number other than the one typed.
    const int32_t value = typed("Edit64");
    if (setBitCount(dt, value) != value) showNumber("Edit64", dt.RAZz - 1);
  });
  on("Edit65", [this, &dt, typed] {
    // A row count that setRowCount did not take as typed is replaced by the table's real nra.
    const int32_t value = typed("Edit65");
    if (setRowCount(dt, value) != value) showNumber("Edit65", dt.nra);
  });
  on("Edit67", [&set, typed] { set.ppor = typed("Edit67"); });
  on("Edit68", [this, typed] { ops.Nmno = typed("Edit68"); });
  on("Edit69", [this, typed] { app_.wb.correlation.GGG3 = typed("Edit69"); });
  on("Edit70", [this, &set, typed] {
    set.NLEV = typed("Edit70");
    (*this)["UpDown2"].setIndex(set.NLEV);
  });
  on("UpDown2", [this] { showNumber("Edit70", (*this)["UpDown2"].index()); });
  on("Edit71", [&set, typed] { set.NGLEV = typed("Edit71"); });
  on("Edit72", [this, typed] {
    // Typing -3 gives intre = 0; the up-down follows, and the field is rewritten because the
    // number changed. The limit keeps intre within the range of the stored trees.
    const int32_t value = typed("Edit72");
    intre = std::clamp(value, 0, kMaxTreeFiles - 1);
    (*this)["UpDown1"].setIndex(intre);
    if (intre != value) showNumber("Edit72", intre);
  });
  on("UpDown1", [this] {
    showNumber("Edit72", (*this)["UpDown1"].index());
    Button19Click();
  });
  on("Edit73", [this, typed] { ops.i0 = typed("Edit73"); });
  on("Edit74", [this, typed] { ops.i1 = typed("Edit74"); });
  on("Edit75", [this, typed] { edit75 = typed("Edit75"); });
  on("Edit78", [this, typed] { GR1 = typed("Edit78"); });
  on("Edit79", [this, typed] { walk.kTstrob = typed("Edit79"); });
  on("Edit81", [this, typed] {
    // The limit kTRmaxLimit is also the maximum of UpDown4. Typing changes the setting without a
    // walk, whereas the up-down's handler reruns the walk at once.
    const int32_t value = typed("Edit81");
    walk.kTRmax = std::clamp(value, 0, kTRmaxLimit);
    (*this)["UpDown4"].setIndex(walk.kTRmax);
    if (walk.kTRmax != value) showNumber("Edit81", walk.kTRmax);
  });
  on("UpDown4", [this] {
    walk.kTRmax = (*this)["UpDown4"].index();
    showNumber("Edit81", walk.kTRmax);
    Button66Click();
  });
  on("Edit82", [&set, typed] { set.I1 = typed("Edit82"); });
  on("Edit83", [&set, typed] { set.I0 = typed("Edit83"); });
  // The cast keeps the low eight bits: numbers from -128 to 127 pass unchanged, while 200 becomes
  // -56.
  on("Edit84", [this, typed] { Iobr = static_cast<int8_t>(typed("Edit84")); });
  on("Edit85", [this, typed] { kOk = typed("Edit85"); });
  on("Edit80", [this, typed] {
    // The number is stored as typed. Button71Click limits it to the existing records for its own
    // use, so OO may stay larger than the list.
    OO = typed("Edit80");
    (*this)["UpDown3"].setIndex(OO);
    Button71Click();
  });
  on("UpDown3", [this] {
    OO = (*this)["UpDown3"].index();
    (*this)["Edit80"].setCaption(num(OO));
    Button71Click();
  });

  // Bit-table view and edits.
  on("Button8", [this] { Button8Click(); });
  on("Button84", [this] { Button84Click(); });
  on("Button9", [this] { Button9Click(); });
  on("Button14", [this] { Button14Click(); });
  on("Button13", [this] { Button13Click(); });
  on("Button90", [this] { Button90Click(); });
  on("Button26", [this] { Button26Click(); });
  on("Button11", [this] { Button11Click(); });
  // The edit function reports whether it changed the table, and afterColumnEdit does nothing on
  // false. The true makes it run the record walk again after the refresh; the edits bound to
  // separate click methods pass false.
  on("Button59", [this, &dt] { afterColumnEdit(negateColumn(dt, ops.i0), true); });
  on("Button60", [this, &dt] { afterColumnEdit(negateColumn(dt, ops.i1), true); });
  on("Button46", [this] { Button46Click(); });
  on("Button28", [this] { Button28Click(); });
  on("Button57", [this, &dt] { afterColumnEdit(insertOnesColumn(dt, ops.i0), true); });
  on("Button29", [this, &dt] { afterColumnEdit(deleteColumn(dt, ops.i0), true); });
  on("Button62", [this] { Button62Click(); });
  // Label91 has two uses: the count from this command, and the class of the special row written by
  // showSpecialRow.
  on("chekcol1", [this, &dt, &set] { showCaption("Label91", countOnes(dt, set.I0)); });
  on("delI1raws1", [this, &wb, &set] {
    // Rows disappear, so the row count, the table list and the statistics line are all renewed.
    deleteRandomRows(wb.dt, wb.rng, set.I1);
    showNumber("Edit65", wb.dt.nra);
    Button8Click();
    Button9Click();
  });
  on("delrawnra1", [this, &s, &dt, &set] {
    keepRow(s, dt, set.I0);
    showNumber("Edit65", dt.nra);
  });
  on("delcolRAZz1", [this, &dt, &set] {
    deleteColumnAt(dt, set.I0);
    showColumns();
    Button8Click();
    Button9Click();
  });
  on("addd111", [this, &dt] {
    appendZeroColumn(dt);
    showColumns();
    Button8Click();
    Button9Click();
  });
  on("ALLrand1", [this, &wb] {
    // The list is rebuilt only if the function reports a change.
    if (randomColumns(wb.dt, wb.rng, ops.i0)) Button8Click();
  });
  on("r1", [this, &dt] {
    if (swapClasses(dt, ops.i0, ops.i1)) Button8Click();
  });
  on("i0colNOT1", [this, &dt] { negateColumn(dt, ops.i0); });
  on("N0111", [&dt] { negateCell(dt, 1, 1); });
  on("mkrand1", [this, &wb] {
    randomClasses(wb.dt, wb.rng);
    Button8Click();
  });
  on("Button22", [this, &dt] {
    negateCell(dt, 4, 0);
    Button8Click();
  });
  on("Button6", [this] { Button6Click(); });

  // Transform, PR set, checks and one-step runs.
  on("Button82", [this] { Button82Click(); });
  on("Button85", [this] { Button85Click(); });
  on("Button80", [this] { Button80Click(); });
  on("Button81", [this] { Button81Click(); });
  on("Button83", [this] { Button83Click(); });
  on("Button88", [this] { Button88Click(); });
  on("Button98", [this] { Button98Click(); });
  on("Button99", [this] { Button99Click(); });
  on("Button92", [this] { Button92Click(); });
  on("Button93", [this] { Button93Click(); });
  on("Button21", [this] { Button21Click(); });
  on("Button70", [this] { Button70Click(); });
  on("Button76", [this] { Button76Click(); });
  on("Button94", [this] { Button94Click(); });
  on("Button75", [this] { Button75Click(); });
  on("Button78", [this] { Button78Click(); });
  on("RadioGroup3", [this] {
    // This number decides later which kind of step Timer1 runs and whether Button89Click starts a
    // series.
    app_.wb.gen.iRRab = static_cast<uint8_t>((*this)["RadioGroup3"].index());
  });
  on("estAmb1", [this] { estAmb = (*this)["estAmb1"].checked(); });
  on("Timer1", [this] { Timer1Timer(); });

  // Generators and series.
  for (auto [name, g] :
       {std::pair{"Nsqrt1", Generator::Nsqrt16}, {"Nsqrt321", Generator::Nsqrt32},
        {"Nsqrt641", Generator::Nsqrt64}, {"N2", Generator::Nsqrt128},
        {"Nsqrt2561", Generator::Nsqrt256}, {"Nsqrt5121", Generator::Nsqrt512},
        {"Nsqrt10241", Generator::Nsqrt1024}, {"Nsqrt20481", Generator::Nsqrt2048},
        {"cteporst1", Generator::cteporst}, {"N641", Generator::N64},
        {"N91281", Generator::N128}, {"N82561", Generator::N256}, {"N95121", Generator::N512}}) {
    // A separate copy for each handler, since g belongs to one turn of the loop.
    const Generator gen = g;
    on(name, [this, gen] { generatorClick(gen); });
  }
  on("Timer1en1", [this] { Timer1en1Click(); });
  on("Timer2en1", [this] { Timer2en1Click(); });
  on("Button89", [this] { Button89Click(); });
  on("Timer2", [this] { Timer2Timer(); });
}

// Refreshes both column counts, each shown as one less than the stored number: the table's RAZz
// and the RAZz0 kept with the trees. Commands that may change the table's width call it before
// they redraw.
void TreeWindow::showColumns() {
  (*this)["Edit64"].setCaption(num(app_.wb.dt.RAZz - 1));
  showCaption("Label100", app_.wb.trees.RAZz0 - 1);
}

// Copies a drawing to the controls by computed names: field p is "Edit" plus p + 1, and deep label
// k is "Label" plus 18 + k, ending at Label81 for k = 63. Fields and deep labels are replaced
// whole. Counts beyond countsDrawn, and level labels that were not drawn, keep what they show.
void TreeWindow::applyView(const TreeView& view) {
  for (int p = 0; p < TreeView::kFields; p++) {
    Control& field = (*this)["Edit" + num(p + 1)];
    field.setCaption(view.fields[p].text);
    field.setVisible(view.fields[p].visible);
  }
  for (int k = 0; k < TreeView::kDeepLabels; k++) {
    Control& label = (*this)["Label" + num(18 + k)];
    label.setCaption(view.deep[k].text);
    label.setVisible(view.deep[k].visible);
  }
  for (int k = 0; k < view.countsDrawn; k++) (*this)[kCountLabels[k]].setCaption(view.counts[k]);
  if (view.levelsDrawn) {
    for (int k = 0; k < TreeView::kLevels; k++) {
      Control& label = (*this)[kLevelLabels[k]];
      label.setCaption(view.levels[k].text);
      // A drawing of tree sets level texts without visibility, so a label hidden by an earlier
      // drawing of treein stays hidden.
      if (view.levelVisibility) label.setVisible(view.levels[k].visible);
    }
  }
}

// Draws treein as it stands, without converting anything into it. Commands that have just changed
// treein call this to show the result.
void TreeWindow::Button1Click() {
  (*this)["ViTree"].setIndex(0);
  const TreeSettings& set = app_.wb.settings;
  applyView(drawTreein(app_.wb.trees, app_.wb.nodeTextsOn, set.rootNom, set.NLEV));
}

void TreeWindow::Button2Click() {
  (*this)["ViTree"].setIndex(1);
  applyView(drawTree(app_.wb.trees));
}

// Shows bare values in place of node texts. Since counts and level labels are left out of this
// drawing, those labels keep their earlier content.
void TreeWindow::Button65Click() {
  // Node texts go off for this drawing and later ones; the menu check stays.
  app_.wb.nodeTextsOn = false;
  (*this)["ViTree"].setIndex(0);
  const TreeSettings& set = app_.wb.settings;
  applyView(drawTreein(app_.wb.trees, false, set.rootNom, set.NLEV, false));
}

// Empties both tree arrays and the counts, then draws: with every slot at kNone, all fields and
// deep labels are hidden. The record list and the node texts are left alone, so the records can
// still be brought back with Button67Click.
void TreeWindow::ButtonA0Click() {
  TreeStore& s = app_.wb.trees;
  s.treein.fill(node::kNone);
  s.tree.fill(node::kNone);
  s.nodeCount.fill(0);
  Button1Click();
}

// In the record view treein has to be filled again from the records for the new top node.
// Otherwise treein already holds what is to be shown and is just drawn.
void TreeWindow::redraw() {
  if (walk.viewRecords)
    Button67Click();
  else
    Button1Click();
}

// Takes 64 bits so that a child number too large for int32_t reaches clampRootNom intact. rootNom
// must be stored before the redraw, because both the conversion from the records and the level
// labels read it from the settings. With fromRecords the records are used even if viewRecords is
// off, and that flag is not changed.
void TreeWindow::navigate(int64_t newRootNom, bool fromRecords) {
  (*this)["ViTree"].setIndex(0);
  TreeSettings& set = app_.wb.settings;
  set.rootNom = clampRootNom(newRootNom);
  (*this)["Edit76"].setCaption(num(set.rootNom));
  if (fromRecords)
    Button67Click();
  else
    redraw();
}

// The width is checked before anything is loaded, so a refusal leaves the trees as they were. With
// RAZz = 17 an example that needs 16 columns is accepted, and one that needs 17 brings up the
// warning.
void TreeWindow::exampleTree(ExampleTree which) {
  if (exampleTreeColumns(which) > app_.wb.dt.RAZz - 1) {
    message("Warning", "RARz+1<22");
    return;
  }
  loadExampleTree(app_.wb.trees, which);
  Button1Click();
}

void TreeWindow::Button17Click() {
  copyTreeToTreein(app_.wb.trees, app_.wb.settings.rootNom);
  Button1Click();
}

// Copies tree to treein first, so the rows are classified after the conversion and D0 and D1
// describe the tree now on screen.
void TreeWindow::Button18Click() {
  Button17Click();
  classifyRows(app_.wb.trees, app_.wb.dt, stats);
  showCaption("D0Value", stats.D0);
  showCaption("D1Value", stats.D1);
}

// Goes from treein to the record list, down to NLEV levels. The triangle is not redrawn, as this
// command makes records and not a new picture.
void TreeWindow::Button52Click() {
  showCaption("OOValue", treeinToRecords(app_.wb.trees, app_.wb.settings.NLEV));
}

// Converts before it draws: drawTreein reads treein, so the part of the record tree under rootNom
// must have been brought there first. Whatever treein held is given up for it, so conversions in
// the other direction have to come earlier.
void TreeWindow::Button67Click() {
  (*this)["ViTree"].setIndex(0);
  TreeSettings& set = app_.wb.settings;
  recordsToWindow(app_.wb.trees, set.rootNom, app_.wb.nodeTextsOn);
  applyView(drawTreein(app_.wb.trees, app_.wb.nodeTextsOn, set.rootNom, set.NLEV));
}

// Copies the counters of the last walk or check to their captions; kTRt appears twice, as kTRt and
// as Ntot. With withNddd false the Nddd caption keeps its old value, and finishRun relies on that
// argument to write a saved one itself.
void TreeWindow::showRecordStats(bool withNddd) {
  const TreeStore& s = app_.wb.trees;
  showCaption("kTRValue", s.kTR);
  showCaption("kTRtValue", s.kTRt);
  showCaption("NtotValue", s.kTRt);
  showCaption("N12Value", stats.N12);
  showCaption("N100Value", stats.N100);
  showCaption("NNpravValue", stats.NNprav);
  showCaption("NeizvValue", stats.Neizv);
  showCaption("iLmValue", stats.iLm);
  showCaption("NpravValue", stats.Nprav);
  if (withNddd) showCaption("NdddValue", stats.Nddd);
}

// The statistics are shown before the drawing, but they come from the same read, so numbers and
// triangle belong to the same record files.
void TreeWindow::Button77Click() {
  readRecordFiles(app_.wb.trees, app_.wb.dt.RAZz, stats);
  showRecordStats(true);
  Button67Click();
}

void TreeWindow::Button24Click() { writeRecordList(app_.wb.trees, kXxxRecords); }

void TreeWindow::Button79Click() {
  clearRecordList(app_.wb.trees);
  Button67Click();
}

// Runs the record walk and shows its outcome. In a quiet run the trees are not cleared beforehand,
// and the triangle, the record view, the result list and the chart are left alone; the top node's
// number and the counters are still refreshed. The statistics go without Nddd.
void TreeWindow::Button66Click() {
  TreeStore& s = app_.wb.trees;
  const BitTable& dt = app_.wb.dt;
  // Clearing comes before the walk, so nothing the walk puts into the trees or counts is lost.
  if (!walk.quietRun) ButtonA0Click();
  recordWalk(s, dt, stats, walk, app_.wb.settings.rootNom);
  (*this)["Edit76"].setCaption(num(app_.wb.settings.rootNom));
  if (!walk.quietRun) {
    Button67Click();
    Button71Click();
    std::vector<std::string> lines;
    // Ten lines are written whatever the length of the list, so records past its end appear with
    // whatever velTR they hold.
    for (int32_t i = 0; i < 10; i++) lines.push_back(num(i) + "   " + num(s.tRR[i].velTR));
    (*this)["ResultList"].setLines(std::move(lines));
  }
  showRecordStats(false);
  if (!walk.quietRun) {
    // The chart gets copies of the three series; seriesChanged() must follow the assignment, since
    // the vector is filled directly through the reference.
    std::array<ChartSeries, 3> series = walkChart(s, dt.nra);
    Control& chart = (*this)["Chart1"];
    chart.series().assign(series.begin(), series.end());
    chart.seriesChanged();
  }
}

// Prepares a fresh start for building a tree. The record view is left first, so later redraws use
// treein and not the old records. pending goes to sweepTree, which returns the last slot it
// handled, and the status bar shows that slot after NumTr.
void TreeWindow::resetTree(bool pending) {
  Workbench& wb = app_.wb;
  walk.viewRecords = false;
  ButtonA0Click();
  wb.settings.rootNom = 0;
  showNumber("Edit76", 0);
  const int32_t last = sweepTree(wb.trees, wb.settings.NLEV, pending);
  // The builder's per-node column state of the slots swept is cleared with them.
  TreeDecoding& dec = wb.decoding;
  // Slots 0..last take last + 1 strides of column state. With last = 126 and a stride of 16 that
  // is 2032 bytes; the minimum keeps the fill inside a buffer that is shorter.
  const size_t bytes = std::min(dec.colState.size(),
                                static_cast<size_t>(last + 1) * static_cast<size_t>(dec.colStride));
  std::fill_n(dec.colState.begin(), bytes, uint8_t{0});
  (*this)["StatusBar1"].setCaption(num(dec.NumTr) + "  " + num(last));
  Button2Click();
}

// Sweeps with pending marks, then carries the result to treein, classifies the rows with it and
// counts the inner nodes. Each step reads what the one before left behind, so the order is fixed.
void TreeWindow::Button68Click() {
  resetTree(true);
  Button17Click();
  Button18Click();
  Button47Click();
}

// The sequence of Button68Click with pending off, followed by a comparison of the node counts. If
// the count went from 12 to 9, the panel starts with "12  9  -3"; the second group does the same
// for innerNoLeaf. The counts are read after Button47Click, which recounts.
void TreeWindow::Button10Click() {
  resetTree(false);
  Button18Click();
  Button47Click();
  (*this)["Panel1"].setCaption(num(stats.innerCountPrev) + "  " + num(stats.innerCount) + "  " +
                               num(stats.innerCount - stats.innerCountPrev) + "    " +
                               num(stats.innerNoLeafPrev) + "  " + num(stats.innerNoLeaf) + "  " +
                               num(stats.innerNoLeaf - stats.innerNoLeafPrev));
}

// The result replaces the button's own caption, so code that looks for this button has to use its
// name.
void TreeWindow::Button47Click() {
  countInner(app_.wb.trees, stats);
  (*this)["Button47"].setCaption(num(stats.innerCount));
}

// Looks up the rows of the slot typed in Edit77 and shows the total with its two parts. dlput and
// puti are read after slotRows has run. A path of two steps leaves the third label blank, and one
// of five shows its first three.
void TreeWindow::Button53Click() {
  TreeStore& s = app_.wb.trees;
  const PathRows rows = slotRows(s, app_.wb.dt, atol32((*this)["Edit77"].text()));
  lastPathRows = rows.t;
  showCaption("x53t", rows.t);
  showCaption("x53t0", rows.t0);
  showCaption("x53t1", rows.t1);
  showCaption("x53dlput", s.dlput);
  for (int k = 0; k < 3; k++)
    (*this)["x53puti" + num(k)].setCaption(k < s.dlput ? num(s.puti[k]) : "");
}

// Keeps the total for later without touching the captions, unlike Button53Click.
void TreeWindow::Button61Click() {
  lastPathRows = slotRows(app_.wb.trees, app_.wb.dt, atol32((*this)["Edit77"].text())).t;
}

// Ends with the drawing of tree, not of treein, so ViTree switches to the second item.
void TreeWindow::Button19Click() {
  showStoredTree(app_.wb.trees, intre, Lintre);
  showCaption("LintreValue", Lintre);
  Button2Click();
}

// Tests the stored trees against the table. A result of 0 means that no tree was tested, so the
// triangle and the captions of the last test stay; NumTr and the table list are refreshed either
// way.
void TreeWindow::Button20Click() {
  Workbench& wb = app_.wb;
  const int32_t trees = testStoredTrees(wb.trees, wb.dt, wb.settings.rootNom, wb.decoding.NumTr,
                                        Lintre, stats);
  showCaption("NumTrValue", wb.decoding.NumTr);
  if (trees > 0) {
    Button1Click();
    showCaption("LintreValue", Lintre);
    showCaption("D0Value", stats.D0);
    showCaption("D1Value", stats.D1);
    showColumns();
  }
  Button8Click();
}

// Shows one record in detail, in decimal and hex, with its path. Used both by the record selector
// and at the end of a walk, so it has to cope with a list that became shorter than the selected
// number.
void TreeWindow::Button71Click() {
  TreeStore& s = app_.wb.trees;
  // The records the list or the last conversion or walk made.
  const int32_t bound = std::clamp(std::max(s.kTRt, s.kTR + 1), 1, NBRANC);
  const int32_t k = std::clamp(OO, 0, bound - 1);
  const TreeRecord& rec = s.tRR[k];
  showCaption("ikTRValue", rec.ikTR);
  showCaption("nomTRValue", rec.nomTR[0]);
  showCaption("iLevValue", rec.iLev);
  showCaption("velTRValue", rec.velTR);
  showCaption("NratValue", rec.Nrat);
  for (int e = 0; e < 4; e++) {
    char hex[16];
    // "%x" prints an unsigned int, at most eight digits at 32 bits, so sixteen characters are
    // enough with the terminator.
    std::snprintf(hex, sizeof hex, "%x", rec.nomTR[e]);
    (*this)["nomTRHex" + num(e)].setCaption(hex);
  }
  // The value beside "OO=" is kTR + 1, not the selected record, whose number is in Edit80.
  showCaption("OOValue", s.kTR + 1);
  // Must run before the loop below, which reads the path's length and steps from the tree store.
  // Unused labels are blanked so that a longer earlier path does not show through.
  const int32_t steps = recordViewPath(s, k);
  showCaption("dlputValue", steps);
  for (int e = 0; e < 5; e++)
    (*this)["puti" + num(e) + "Value"].setCaption(e < s.dlput ? num(s.puti[e]) : "");
}

// Rebuilds the whole table list from the bit table. Nothing else in this class keeps the list in
// step, so a command that changes cells calls it to make the change visible.
void TreeWindow::Button8Click() {
  std::vector<std::string> lines;
  tableView(app_.wb.dt, lines, app_.wb.stats);
  (*this)["ListBox1"].setLines(std::move(lines));
}

// Shows dt2 with the dimensions of dt; the cells of dt are not copied. Storage is reserved before
// the row and column counts are set, so that the counts do not run ahead of it.
void TreeWindow::Button84Click() {
  const BitTable& dt = app_.wb.dt;
  BitTable& dt2 = app_.wb.trees.dt2;
  dt2.reserve(dt.usedRows(), dt.usedCols());
  dt2.nra = dt.nra;
  dt2.RAZz = dt.RAZz;
  std::vector<std::string> lines;
  tableView(dt2, lines, app_.wb.stats);
  (*this)["ListBox1"].setLines(std::move(lines));
}

void TreeWindow::Button9Click() {
  (*this)["Edit66"].setText(statsLine(app_.wb.dt, app_.wb.stats, ops.Nmno));
}

// The files decide the size of the table, so both size fields are renewed from dt after the read.
// They are the files that Button13Click writes, which lets a command save the table and later
// return to it.
void TreeWindow::Button14Click() {
  BitTable& dt = app_.wb.dt;
  readTableFiles(dt, kXxxTable);
  showNumber("Edit65", dt.nra);
  showNumber("Edit64", dt.RAZz - 1);
  showCaption("Label100", app_.wb.trees.RAZz0 - 1);
  Button8Click();
  Button9Click();
}

void TreeWindow::Button13Click() { writeTableFiles(app_.wb.dt, kXxxTable); }

// Writes to a second set of files, so the table that Button14Click reads back is not overwritten.
void TreeWindow::Button90Click() { writeTableFiles(app_.wb.dt, kXxxTable2); }

// The common end of the column edits. An edit that changed nothing stops here, which also saves a
// needless walk. In a quiet run the list is left alone unless a walk follows. The walk comes last
// because it has to see the edited table.
void TreeWindow::afterColumnEdit(bool changed, bool thenWalk) {
  if (!changed) return;
  showColumns();
  if (!walk.quietRun || thenWalk) Button8Click();
  if (thenWalk) Button66Click();
}

void TreeWindow::Button26Click() { afterColumnEdit(xorColumns(app_.wb.dt, ops.i0, ops.i1), false); }

void TreeWindow::Button11Click() { afterColumnEdit(xorColumns(app_.wb.dt, ops.i1, ops.i0), false); }

void TreeWindow::Button46Click() {
  afterColumnEdit(appendAndColumn(app_.wb.dt, ops.i0, ops.i1), false);
}

void TreeWindow::Button28Click() { afterColumnEdit(dropLastColumn(app_.wb.dt), false); }

// Runs the pair sweep on a table freshly read from the files, so unsaved changes in the window are
// dropped. NLEV is set to 12 beforehand, because rebuilding the tree in Button10Click uses it, and
// it stays at 12 afterwards.
void TreeWindow::Button62Click() {
  TreeSettings& set = app_.wb.settings;
  set.NLEV = 12;
  showNumber("Edit70", set.NLEV);
  Button14Click();
  Button10Click();
  // The three marks of the PAR menu are read once, here, so changing them matters for the next
  // sweep.
  const SweepItems items{(*this)["iesAbB1"].checked(), (*this)["iesBbA1"].checked(),
                         (*this)["iesdAB1"].checked()};
  const int32_t lastJ = pairSweep(app_.wb.dt, items, ops);
  // A negative result leaves the operand fields and the status bar as they were. Otherwise the
  // sweep has left its pair in ops, and the fields are brought in line with it.
  if (lastJ < 0) return;
  showNumber("Edit73", ops.i0);
  showNumber("Edit74", ops.i1);
  (*this)["StatusBar1"].setCaption(num(lastJ));
  showColumns();
  if (!walk.quietRun) Button8Click();
}

void TreeWindow::Button6Click() {
  if (app_.wb.trees.treein[0] == node::kNone) {
    message("Warning", "tree=0");
    return;
  }
  // The random-register entry "Занести 12" of the bit-table window fills the table;
  // the random registers are not part of the program yet.
  (*this)["StatusBar1"].setCaption("ZANESTI: the bit-table window has no \"Занести 12\" yet");
}

// Gathers what the run functions work on. It is built anew for each command so that the estVIK
// mark is taken as it stands at the click.
RunContext TreeWindow::runContext() {
  Workbench& wb = app_.wb;
  return RunContext{wb.dt,  wb.trees, stats,         walk,
                    wb.settings, ops, run, lists, wb.nodeTextsOn,
                    (*this)["estVIK1"].checked()};
}

// Brings the three run lists to the screen and skips a control that already holds the same lines,
// which matters as runs on a timer call this again and again. emptiness is tested before
// lines()[0], so the comparison does not read from an empty list.
void TreeWindow::showRunLists() {
  Control& matrix = (*this)["RichEdit2"];
  if (matrix.lines() != lists.matrix) matrix.setLines(lists.matrix);
  Control& result = (*this)["RichEdit1"];
  if (result.lines() != lists.result) result.setLines(lists.result);
  Control& special = (*this)["ListBox2"];
  if (special.lines().empty() || special.lines()[0] != lists.specialRow)
    special.setLine(0, lists.specialRow);
}

// Shows the verdict and the class of the checked row. The class is element 0 of rowTemp, so the
// row must still be the one that was checked.
void TreeWindow::showSpecialRow() {
  (*this)["Label92"].setCaption(run.NOT ? "NOT!" : "OK!");
  showCaption("Label91", app_.wb.trees.rowTemp[0]);
}

// The common refresh after the PR set was read or rows were checked. tables tells whether the row
// count may have changed: it is true after "Check 70", false after the special-row check, and
// depends on specialRowCheck after a read. The triangle ends up showing the records.
void TreeWindow::showPrSet(bool tables) {
  if (tables) showNumber("Edit65", app_.wb.dt.nra);
  showColumns();
  showRunLists();
  Button8Click();
  Button9Click();
  showRecordStats(true);
  Button67Click();
}

void TreeWindow::Button82Click() {
  Workbench& wb = app_.wb;
  const int item = (*this)["RadioGroup5"].index();
  // The index is tested before the cast, so a group with nothing selected sets up nothing. The
  // files are still written below, from the state that is already there.
  if (item >= 0 && item <= 3)
    setupMaM(wb.trees, wb.dt, static_cast<MaMItem>(item), wb.gen.nBits, wb.gen.bitOrder, Iobr);
  showColumns();
  Button80Click();
}

void TreeWindow::Button85Click() {
  convertTable(app_.wb.trees, app_.wb.dt);
  Button8Click();
  Button9Click();
}

// Writes the data file and then, through Button83Click, the text file beside it, so one click
// keeps the two in step.
void TreeWindow::Button80Click() {
  writeMaM(app_.wb.trees, app_.wb.dt.RAZz, treepaths::kMaM);
  Button83Click();
}

void TreeWindow::Button81Click() {
  readMaM(app_.wb.trees, app_.wb.dt, treepaths::kMaM);
  showColumns();
}

void TreeWindow::Button83Click() {
  writeMaMText(app_.wb.trees, app_.wb.dt.RAZz, treepaths::kMaMt);
}

// The same listing as Button83Click writes, but to another path, so the text of the regular set-up
// is kept.
void TreeWindow::Button88Click() {
  writeMaMText(app_.wb.trees, app_.wb.dt.RAZz, treepaths::kMaMtp);
}

void TreeWindow::Button98Click() {
  RunContext c = runContext();
  writePrSet(c);
}

void TreeWindow::Button99Click() {
  RunContext c = runContext();
  readPrSet(c);
  showPrSet(!run.specialRowCheck);
}

// The row's text is made after the read, with the table's present width, and stored in lists so
// that showRunLists can show it again later.
void TreeWindow::Button92Click() {
  TreeStore& s = app_.wb.trees;
  readRowTemp(s, app_.wb.dt.RAZz, treepaths::kDTtemp);
  lists.specialRow = specialRowLine(s, app_.wb.dt.RAZz);
  showRunLists();
}

// Reads the file back at once, so the line on screen shows what was really written.
void TreeWindow::Button93Click() {
  writeRowTemp(app_.wb.trees, app_.wb.dt.RAZz, treepaths::kDTtemp);
  Button92Click();
}

// The verdict is shown last, after the general refresh, from the flag and the row that the check
// has left.
void TreeWindow::Button21Click() {
  RunContext c = runContext();
  checkSpecialRow(c);
  showPrSet(false);
  showSpecialRow();
}

// Passes true because the table may have another row count after the check; the number of
// mismatches goes to the red label on the chart.
void TreeWindow::Button70Click() {
  RunContext c = runContext();
  checkRows(c);
  showPrSet(true);
  showCaption("Label2", run.mismatches);
}

// If no column was added, nothing else happens. Otherwise the tree is rebuilt on the wider table
// before the walk, since Button10Click clears the record view and puts the top node back to 0.
void TreeWindow::Button76Click() {
  if (!addAnswerColumn(app_.wb.dt, app_.wb.trees)) return;
  showColumns();
  Button8Click();
  Button10Click();
  Button66Click();
}

void TreeWindow::Button94Click() {
  removeUnusedColumns(app_.wb.trees, app_.wb.dt);
  showColumns();
}

// Ends a one-step run of either kind: it refreshes the window from the results, stops Timer1 and,
// in a series, hands over to Timer2. The two operand fields show "X", but ops.i0 and ops.i1 are
// not changed here.
void TreeWindow::finishRun(bool variant3) {
  Workbench& wb = app_.wb;
  (*this)["Edit73"].setCaption("X");
  (*this)["Edit74"].setCaption("X");
  (*this)["Edit76"].setCaption(num(wb.settings.rootNom));
  showNumber("Edit65", wb.dt.nra);
  showColumns();
  Button8Click();
  Button9Click();
  Button67Click();
  if (variant3) {
    showRecordStats(true);
    showSpecialRow();
    showCaption("sumNOTValue", run.sumNOT);
    showCaption("sumEqtRRValue", run.sumEqtRR);
  } else {
    showRecordStats(false);
    // These lines must follow showRecordStats, which has just written the current counters into
    // the same captions. The values saved during the run replace them, and Nddd, which that call
    // skipped, is filled in as well.
    showCaption("NtotValue", run.saved.kTRt);
    showCaption("N12Value", run.saved.N12);
    showCaption("N100Value", run.saved.N100);
    showCaption("NdddValue", run.saved.Nddd);
  }
  showRunLists();
  (*this)["Timer1"].setTimer(false);
  // Timer1 is stopped first, so one start gives one step. The next step of a series comes from
  // Timer2's handler, not from a direct call, which lets the window update between steps.
  if (wb.gen.seriesOn) (*this)["Timer2"].setTimer(true);
}

void TreeWindow::Button75Click() {
  RunContext c = runContext();
  oneStepRun2(c);
  finishRun(false);
}

void TreeWindow::Button78Click() {
  RunContext c = runContext();
  oneStepRun3(c);
  finishRun(true);
}

// The kind of step is looked up when the timer fires, so a change of the radio group after the
// start still counts.
void TreeWindow::Timer1Timer() {
  switch (stepFor(app_.wb.gen.iRRab)) {
    case StepKind::Run2: Button75Click(); break;
    case StepKind::Run3: Button78Click(); break;
    case StepKind::None: break;
  }
}

// Fills the table with a generated function and refreshes everything that depends on its size. The
// marks and I0 and I1 are read at the call, so a series can call this repeatedly with changed
// settings.
void TreeWindow::generatorClick(Generator g) {
  Workbench& wb = app_.wb;
  const TailSettings t{wb.settings.I0, wb.settings.I1, (*this)["estNOT31"].checked(),
                       (*this)["testNEBR1"].checked()};
  const TailResult done = runGenerator(g, wb.dt, wb.trees, wb.gen, wb.rng, t);
  // The special row's line is rebuilt just when the generator has set a test row aside; otherwise
  // the old line stays.
  if (done.testRow) {
    lists.specialRow = specialRowLine(wb.trees, wb.dt.RAZz);
    showRunLists();
  }
  showColumns();
  showNumber("Edit65", wb.dt.nra);
  Button8Click();
  Button9Click();
}

void TreeWindow::runGLGenerator() {
  // An index without a generator gives an empty optional, and the present table is kept.
  if (std::optional<Generator> g = glGenerator((*this)["RadioGroupGL"].index())) generatorClick(*g);
}

// Prepares one step and lets Timer1 run it. The order matters: a series item first generates its
// table, then that table is saved, and only then is the set-up made from it. If iRRab stands for
// no step, it returns before changing anything.
void TreeWindow::Timer1en1Click() {
  const int iRRab = app_.wb.gen.iRRab;
  if (stepFor(iRRab) == StepKind::None) return;
  if (seriesItem(iRRab)) runGLGenerator();
  Button13Click();
  Button82Click();
  run.continueFlag = true;
  (*this)["Timer1"].setTimer(true);
}

// Starts a series with an empty result list. seriesOn makes finishRun switch on Timer2 after each
// step; Timer2 is switched off here so that it cannot fire before the first step is done.
void TreeWindow::Timer2en1Click() {
  lists.result.clear();
  showRunLists();
  app_.wb.gen.seriesOn = true;
  (*this)["Timer2"].setTimer(false);
  Timer1en1Click();
}

// A series item resets its sums and I0 before the first step. Items 0 and 2 run a single step and
// call the generator here, because Timer1en1Click generates tables just for series items. Any
// other value does nothing.
void TreeWindow::Button89Click() {
  const int iRRab = app_.wb.gen.iRRab;
  if (seriesItem(iRRab)) {
    run.sumNOT = 0;
    run.sumEqtRR = 0;
    app_.wb.settings.I0 = 0;
    showNumber("Edit83", 0);
    Timer2en1Click();
  } else if (iRRab == 0 || iRRab == 2) {
    runGLGenerator();
    lists.result.clear();
    showRunLists();
    Timer1en1Click();
  }
}

// Decides after each step whether the series continues. The cycle is Timer1en1Click, Timer1, the
// run, finishRun and then this handler again. It switches itself off first, so it does not fire
// again while the next step is under way.
void TreeWindow::Timer2Timer() {
  Workbench& wb = app_.wb;
  showNumber("Edit83", wb.settings.I0);
  (*this)["Timer2"].setTimer(false);
  if (seriesGoesOn(wb.settings.I0, wb.dt.nra)) {
    Timer1en1Click();
    return;
  }
  // Reached at the end of the series: an empty line sets the summary apart, and the complete
  // result list is written to its file.
  lists.result.push_back("");
  lists.result.push_back(seriesSummary(run.sumNOT, run.sumEqtRR));
  showRunLists();
  writeResultText(lists.result, treepaths::kResult);
}

// Puts the controls and the settings behind them back to their starting values each time the
// window is shown. Where a control mirrors a variable, both are set here, so neither depends on
// the other's handler. The drawing comes last, when all the settings it reads are in place.
void TreeWindow::FormShow() {
  Workbench& wb = app_.wb;
  TreeSettings& set = wb.settings;
  wb.correlation.GGG3 = -1;
  showNumber("Edit84", Iobr);
  showNumber("Edit85", kOk);
  (*this)["estRECO1"].setChecked(true);
  wb.nodeTextsOn = true;
  (*this)["testNEBR1"].setChecked(false);
  showNumber("Edit83", -1);
  set.I0 = -1;
  (*this)["UpDown4"].setIndex(walk.kTRmax);
  (*this)["GraphPnP1"].setChecked(true);
  for (const char* item :
       {"ResultRR1", "tRR1", "testtest1", "testtree1", "oroverk1", "nputik1", "i0XOR1"})
    (*this)[item].setChecked(false);
  for (const char* item : {"iasPAR1", "iesAbB1", "iesBbA1", "iesdAB1"})
    (*this)[item].setChecked(true);
  (*this)["UpDown1"].setIndex(0);
  (*this)["ViTree"].setIndex(0);
  showNumber("Edit69", wb.correlation.GGG3);
  showNumber("Edit70", set.NLEV);
  (*this)["UpDown2"].setIndex(set.NLEV);
  showNumber("Edit71", set.NGLEV);
  // A column count of 1 is shown as 0, since the fields display one less. RAZz0 is set to the same
  // number so that both captions agree.
  setColumnCount(wb.dt, 1);
  wb.trees.RAZz0 = 1;
  showNumber("Edit64", 0);
  showCaption("Label100", 0);
  showCaption("NramaValue", BitTable::NRAMA);
  showCaption("RazmaxValue", BitTable::RAZMAX);
  showCaption("NbrancValue", NBRANC);
  (*this)["RadioGroup1"].setIndex(0);
  showNumber("Edit65", wb.dt.nra);
  showNumber("Edit67", set.ppor);
  showNumber("Edit68", ops.Nmno);
  showNumber("Edit81", walk.kTRmax);
  (*this)["estAmb1"].setChecked(true);
  estAmb = true;
  (*this)["RadioGroup5"].setIndex(1);
  (*this)["CheckBox1"].setChecked(false);
  (*this)["CheckBox2"].setChecked(true);
  (*this)["CheckBox3"].setChecked(false);
  (*this)["estNOT31"].setChecked(false);
  (*this)["estVIK1"].setChecked(false);
  (*this)["RadioGroup3"].setIndex(0);
  // Set together with the radio group, so the timers and Button89Click go by the item on screen.
  wb.gen.iRRab = 0;
  (*this)["RadioGroupGL"].setIndex(0);
  Button1Click();
}

// Fills the map with functions that build their text when called, so a reader gets the present
// values, not those of registration. They refer to this window and the workbench, and must not be
// called after either is gone.
void TreeWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  Workbench& wb = app_.wb;
  const TreeStore& s = wb.trees;
  // Keeps a reference to the variable passed in. The argument must therefore be a lasting int32_t
  // object: a computed value or another integer type would bind to a temporary that is gone when
  // the text is asked for.
  auto scalar = [&data](const std::string& name, const int32_t& value) {
    data[name] = [&value] { return num(value); };
  };
  scalar("kTRt", s.kTRt);
  scalar("kTR", s.kTR);
  scalar("RAZz0", s.RAZz0);
  scalar("dlput", s.dlput);
  scalar("rootNom", wb.settings.rootNom);
  scalar("NLEV", wb.settings.NLEV);
  scalar("NGLEV", wb.settings.NGLEV);
  scalar("ppor", wb.settings.ppor);
  scalar("GGG3", wb.correlation.GGG3);
  scalar("I0", wb.settings.I0);
  scalar("I1", wb.settings.I1);
  scalar("D0", stats.D0);
  scalar("D1", stats.D1);
  scalar("N100", stats.N100);
  scalar("Nddd", stats.Nddd);
  scalar("iLm", stats.iLm);
  scalar("N12", stats.N12);
  scalar("nU", stats.nU);
  scalar("Nprav", stats.Nprav);
  scalar("NNprav", stats.NNprav);
  scalar("Neizv", stats.Neizv);
  scalar("innerCount", stats.innerCount);
  scalar("innerNoLeaf", stats.innerNoLeaf);
  scalar("kTRmax", walk.kTRmax);
  scalar("kTstrob", walk.kTstrob);
  scalar("ISAmb", walk.ISAmb);
  scalar("i0", ops.i0);
  scalar("i1", ops.i1);
  scalar("Nmno", ops.Nmno);
  scalar("intre", intre);
  scalar("Lintre", Lintre);
  scalar("OO", OO);
  // Computed at each request, because the level is derived from rootNom and not stored.
  data["rootLev"] = [this] { return num(rootLevel(app_.wb.settings.rootNom)); };
  data["viewRecords"] = [this] { return num(walk.viewRecords ? 1 : 0); };
  data["quietRun"] = [this] { return num(walk.quietRun ? 1 : 0); };
  data["nodeTexts"] = [this] { return num(app_.wb.nodeTextsOn ? 1 : 0); };
  data["nodeCount"] = [&s] {
    std::ostringstream out;
    // Sixteen counts a line: the break comes after slots 15, 31 and so on, with single spaces
    // between.
    for (int h = 0; h < NBRANC; h++) out << s.nodeCount[h] << (h % 16 == 15 ? '\n' : ' ');
    return out.str();
  };
  // Non-empty node texts, one "slot: text" a line.
  data["nodeText"] = [&s] {
    std::string out;
    for (int h = 0; h < NBRANC; h++) {
      // The read stops after 40 characters at the latest, so a text without a terminator does not
      // run into the next one.
      const std::string text(s.nodeText[h].data(), strnlen(s.nodeText[h].data(), 40));
      if (!text.empty()) out += num(h) + ": " + text + "\n";
    }
    return out;
  };
  // Records 0..kTRt-1: ikTR, the four number elements, iLev, velTR, Nrat, Up, Down0, Down1.
  data["tRR"] = [&s] {
    std::string out;
    for (int32_t i = 0; i < s.recordCount(); i++) {
      const TreeRecord& r = s.tRR[i];
      out += num(r.ikTR) + " " + num(r.nomTR[0]) + " " + num(r.nomTR[1]) + " " +
             num(r.nomTR[2]) + " " + num(r.nomTR[3]) + " " + num(r.iLev) + " " + num(r.velTR) +
             " " + num(r.Nrat) + " " + num(r.Up) + " " + num(r.Down0) + " " + num(r.Down1) + "\n";
    }
    return out;
  };
  data["puti"] = [&s] {
    std::string out;
    // The length is limited to 0..kPathMax before it is used as an index bound, so a negative
    // value gives an empty line.
    for (int32_t k = 0; k < std::clamp(s.dlput, 0, kPathMax); k++)
      out += (k ? " " : "") + num(s.puti[k]);
    return out + "\n";
  };
  data["rowTemp"] = [this] {
    std::string out;
    // One character per column: the remainder by 10 keeps it to a single digit, so 12 would appear
    // as 2.
    for (int32_t c = 0; c < app_.wb.dt.usedCols(); c++)
      out += static_cast<char>('0' + app_.wb.trees.rowTemp[c] % 10);
    return out + "\n";
  };
  data["colUsed"] = [this] {
    std::string out;
    // Starts at column 1, so the first number belongs to that column and a table with one column
    // gives an empty line.
    for (int32_t c = 1; c < app_.wb.dt.usedCols(); c++)
      out += (c > 1 ? " " : "") + num(app_.wb.trees.colUsed[c]);
    return out + "\n";
  };
  // The GraphPnP points: right, wrong and unreached rows, one point a line.
  data["GraphPnP"] = [&s] {
    std::string out;
    // The stored count is limited to kChartPoints, the number of points read at most, so it cannot
    // lead the loop further.
    for (int32_t p = 0; p < std::clamp(s.pointCount, 0, kChartPoints); p++)
      out += num(s.pointsRight[p]) + " " + num(s.pointsWrong[p]) + " " + num(s.pointsNone[p]) +
             "\n";
    return out;
  };
}

}  // namespace wb::ui
