/*
 * Lays out the boxes that the View menu shows and hides, and keeps them filled from
 * TreeWindowShown. The row functions describe boxes and children by name; the constructor looks
 * the controls up once and pairs many of them with pointers into the shared state; show() walks
 * the pairs and writes current values as text. Input travels the other way, from bound handlers to
 * TreeCommands, and returns through the state at a later show(). Visibility comes from
 * TreeWindowView, which this panel reads but does not change. The rows must exist before
 * construction, and the state must outlive the panel.
 */
#include "ui/model/tree/groups_panel.h"

#include <cstdio>

#include "trees/tree_files.h"
#include "trees/tree_walk.h"
#include "ui/model/layout.h"
#include "ui/model/tree/layout_helpers.h"

namespace wb::ui {

namespace {

using K = ControlKind;

// Indexed by the same g as the View items in FormsPanel and the flags in TreeWindowView. Index 1
// is GroupBox4 here and testtree1 there; reorder the lists together or not at all.
constexpr const char* kGroups[kTreeGroups] = {"GroupBox6",  "GroupBox4", "GroupBox1",
                                              "GroupBox7",  "GroupBox5", "GroupBox10",
                                              "GroupBox11", "GroupBox12"};
constexpr const char* kRecordNames[5] = {"ikTR", "nomTR", "iLev", "velTR", "Nrat"};
// These are stems of control names, not captions: N100 yields N100Caption and N100Value, while the
// text on screen is NN1000=. The constructor spells the Value names out again, so a stem changed
// here must change there.
constexpr const char* kStatNames[8] = {"Ntot", "N100",  "Nddd",   "iLm",
                                       "N12",  "Nprav", "NNprav", "Neizv"};

}  // namespace

// Children give positions relative to the box they name as parent, so (8, 18) lies near the top
// left corner of GroupBox4 wherever the box stands.
void GroupsPanel::testTreeRows(std::vector<ControlSpec>& v) {
  v.push_back({.name = "GroupBox4",
               .kind = K::Group,
               .caption = "test tree",
               .geo = {kRightColumnX, 48, 272, 130},
               .visible = false});
  captioned(v, "intreCaption", "intre=", "Edit72", K::Edit, "0", "GroupBox4", 8, 18, 44, 50);
  // The index counts from zero, so with kMaxTreeFiles files the last reachable one is
  // kMaxTreeFiles - 1.
  v.push_back({.name = "UpDown1",
               .kind = K::UpDown,
               .parent = "GroupBox4",
               .geo = {106, 18, 44, 22},
               .min = 0,
               .max = kMaxTreeFiles - 1});
  button(v, "Button19", "Show 19", "GroupBox4", {156, 18, 108, 24});
  captioned(v, "LintreCaption", "Lintre=", "LintreValue", K::Label, "0", "GroupBox4", 8, 46, 50,
            40);
  captioned(v, "NumTrCaption", "NumTr= ", "NumTrValue", K::Label, "0", "GroupBox4", 110, 46, 54,
            40);
  button(v, "Button20", "test tr 20", "GroupBox4", {8, 72, 108, 24});
  captioned(v, "D0Caption", "D0=", "D0Value", K::Label, "0", "GroupBox4", 8, 100, 30, 60);
  captioned(v, "D1Caption", "D1=", "D1Value", K::Label, "0", "GroupBox4", 110, 100, 30, 60);
}

// This box starts at 182, 4 pixels below the end of GroupBox4 at 48 + 130 = 178, so both can be
// open at once.
void GroupsPanel::recordRows(std::vector<ControlSpec>& v) {
  v.push_back({.name = "GroupBox10",
               .kind = K::Group,
               .caption = "tRR[] tRR[]",
               .geo = {kRightColumnX, 182, 272, 246},
               .visible = false});
  button(v, "Button71", "Button71", "GroupBox10", {8, 18, 80, 24});
  captioned(v, "OOCaption", "OO=", "OOValue", K::Label, "0", "GroupBox10", 94, 18, 30, 40);
  v.push_back({.name = "Edit80",
               .kind = K::Edit,
               .caption = "0",
               .parent = "GroupBox10",
               .geo = {170, 18, 50, 22}});
  v.push_back({.name = "UpDown3",
               .kind = K::UpDown,
               .parent = "GroupBox10",
               .geo = {222, 18, 44, 22},
               .min = 0,
               .max = 1000});
  const char* captions[5] = {"tRR{}.ikTR", "tRR[].nomTR", "tRR[].iLev", "tRR[].velTR",
                             "iRR[].Nrat"};
  // For k = 2 this adds iLevCaption in the row at y = 48 + 44 = 92 and iLevValue beside it at x =
  // 8 + 80 + 2 = 90.
  for (int k = 0; k < 5; k++)
    captioned(v, std::string(kRecordNames[k]) + "Caption", captions[k],
              std::string(kRecordNames[k]) + "Value", K::Label, "0", "GroupBox10", 8, 48 + 22 * k,
              80, 66);
  // Nested in GroupBox10 and absent from kGroups, so no View flag drives this box directly.
  v.push_back({.name = "PathGroup",
               .kind = K::Group,
               .caption = "puti",
               .parent = "GroupBox10",
               .geo = {164, 46, 102, 150}});
  captioned(v, "dlputCaption", "dlput", "dlputValue", K::Label, "0", "PathGroup", 6, 18, 44, 44);
  // Five slots, the last from y = 128 to 150, which is exactly the height of PathGroup. A sixth
  // needs a taller box and a longer loop in the constructor.
  for (int k = 0; k < 5; k++)
    captioned(v, "puti" + num(k) + "Caption", "puti[" + num(k) + "]", "puti" + num(k) + "Value",
              K::Label, "", "PathGroup", 6, 40 + 22 * k, 44, 44);
  // Two by two: k = 3 lands at x = 138, y = 222. The constructor and show() count to 4 as well.
  for (int k = 0; k < 4; k++)
    v.push_back({.name = "nomTRHex" + num(k),
                 .kind = K::Label,
                 .caption = "0",
                 .parent = "GroupBox10",
                 .geo = {8 + (k % 2) * 130, 200 + (k / 2) * 22, 124, 20}});
}

// The two boxes stand side by side, from 34 to 204 and from 210 to 380, so they do not cover each
// other when both are shown.
void GroupsPanel::checkRows(std::vector<ControlSpec>& v) {
  v.push_back({.name = "GroupBox6",
               .kind = K::Group,
               .caption = "testest.h",
               .geo = {34, 0, 170, 64},
               .visible = false});
  v.push_back({.name = "Edit75",
               .kind = K::Edit,
               .caption = "13",
               .parent = "GroupBox6",
               .geo = {8, 22, 50, 22}});
  v.push_back({.name = "TestestLabel",
               .kind = K::Label,
               .caption = "0",
               .parent = "GroupBox6",
               .geo = {66, 24, 96, 18}});
  v.push_back({.name = "GroupBox1",
               .kind = K::Group,
               .caption = "proverk",
               .geo = {210, 0, 170, 64},
               .visible = false});
  v.push_back({.name = "ProverkLabel1",
               .kind = K::Label,
               .caption = "0",
               .parent = "GroupBox1",
               .geo = {8, 24, 70, 18}});
  v.push_back({.name = "ProverkLabel2",
               .kind = K::Label,
               .caption = "0",
               .parent = "GroupBox1",
               .geo = {88, 24, 70, 18}});
}

void GroupsPanel::resultRows(std::vector<ControlSpec>& v) {
  v.push_back({.name = "GroupBox11",
               .kind = K::Group,
               .caption = "Result RR",
               .geo = {274, 176, 158, 252},
               .visible = false});
  captioned(v, "kTRCaption", "kTR=", "kTRValue", K::Label, "0", "GroupBox11", 8, 18, 40, 60);
  captioned(v, "kTRtCaption", "kTRt=", "kTRtValue", K::Label, "0", "GroupBox11", 8, 40, 40, 60);
  v.push_back(
      {.name = "ResultList", .kind = K::ListBox, .parent = "GroupBox11", .geo = {8, 66, 142, 178}});
}

void GroupsPanel::pathRows(std::vector<ControlSpec>& v) {
  v.push_back({.name = "GroupBox7",
               .kind = K::Group,
               .caption = "nputik",
               .geo = {438, 240, 220, 188},
               .visible = false});
  // Starts with the text nTR, not a number. Its handler passes the text on as it stands, and
  // show() does not write this field.
  v.push_back({.name = "Edit77",
               .kind = K::Edit,
               .caption = "nTR",
               .parent = "GroupBox7",
               .geo = {8, 18, 60, 22}});
  button(v, "Button53", "x53", "GroupBox7", {72, 18, 50, 24});
  button(v, "Button61", "Button61", "GroupBox7", {126, 18, 86, 24});
  captioned(v, "x53tCaption", "t", "x53t", K::Label, "0", "GroupBox7", 8, 48, 14, 50);
  // Plain captions: "0" and "1" keep naming the buttons of those captions.
  v.push_back({.name = "x53t0Caption",
               .kind = K::Label,
               .caption = "0",
               .parent = "GroupBox7",
               .geo = {80, 51, 12, 18}});
  v.push_back({.name = "x53t0",
               .kind = K::Label,
               .caption = "0",
               .parent = "GroupBox7",
               .geo = {94, 48, 44, 22}});
  v.push_back({.name = "x53t1Caption",
               .kind = K::Label,
               .caption = "1",
               .parent = "GroupBox7",
               .geo = {144, 51, 12, 18}});
  v.push_back({.name = "x53t1",
               .kind = K::Label,
               .caption = "0",
               .parent = "GroupBox7",
               .geo = {158, 48, 54, 22}});
  captioned(v, "x53dlputCaption", "dlput=", "x53dlput", K::Label, "0", "GroupBox7", 8, 76, 44, 50);
  // Three slots here against five in PathGroup. They are 68 apart, so the last spans 144 to 206 in
  // a box 220 wide.
  for (int k = 0; k < 3; k++)
    v.push_back({.name = "x53puti" + num(k),
                 .kind = K::Label,
                 .caption = "",
                 .parent = "GroupBox7",
                 .geo = {8 + 68 * k, 104, 62, 22}});
}

void GroupsPanel::graphRows(std::vector<ControlSpec>& v) {
  // The one top-level box in these rows that does not start with visible set to false, in line
  // with its View item, which starts checked.
  v.push_back(
      {.name = "GroupBox12", .kind = K::Group, .caption = "GraphPnP", .geo = {664, 4, 334, 424}});
  v.push_back(
      {.name = "Chart1", .kind = K::Chart, .parent = "GroupBox12", .geo = {6, 50, 322, 190}});
  button(v, "Button22", "3=!3", "GroupBox12", {272, 24, 50, 22});  // bound with the table's cells
  captioned(v, "kTRmaxCaption", "kTRmax", "Edit81", K::Edit, "25", "GroupBox12", 8, 248, 50, 44);
  // Starts at 25 like the text of Edit81 beside it. Later the field follows shown_.kTRmax and the
  // arrows follow kTRmaxStep.
  v.push_back({.name = "UpDown4",
               .kind = K::UpDown,
               .parent = "GroupBox12",
               .geo = {106, 248, 44, 22},
               .min = 0,
               .max = kTRmaxLimit,
               .value = 25});
  captioned(v, "kTstrobCaption", "kTstrob=", "Edit79", K::Edit, "8", "GroupBox12", 168, 248, 60,
            50);
  const char* captions[8] = {
      "Ntot=", "NN1000=", "Nddd=", "iLm=", "N122=", "Nprav=", "NNprav=", "Neizv="};
  // Two columns of four: k = 5 is column 1, row 2, so x = 8 + 160 = 168 and y = 278 + 48 = 326.
  for (int k = 0; k < 8; k++)
    captioned(v, std::string(kStatNames[k]) + "Caption", captions[k],
              std::string(kStatNames[k]) + "Value", K::Label, "0", "GroupBox12", 8 + (k % 2) * 160,
              278 + (k / 2) * 24, 60, 80);
  // Rows "Check 70" answered against their class.
  v.push_back({.name = "Label2",
               .kind = K::Label,
               .caption = "0",
               .parent = "GroupBox12",
               .geo = {214, 24, 54, 18},
               .color = colors::red});
}

GroupsPanel::GroupsPanel(Window& window, const TreeWindowState& state, const TreeWindowView& view,
                         TreeCommands& trees)
    : Panel(window),
      shown_(state.shown),
      view_(view),
      pages_(control(kTreePages)),
      upDown1_(control("UpDown1")),
      upDown3_(control("UpDown3")),
      upDown4_(control("UpDown4")),
      resultList_(control("ResultList")),
      chart_(control("Chart1")) {
  // The page of each box is looked up once, here. show() reads a negative index as a box without a
  // page to bring forward.
  for (const char* g : kGroups) {
    groups_.push_back(&control(g));
    groupPages_.push_back(pageIndexOf(window, g));
  }
  const TreeWindowShown& v = state.shown;
  const RecordShown& r = v.record;
  const RecordStatsShown& s = v.recordStats;
  const PathShown& p = v.path;
  // Holds addresses inside state.shown, not values, so show() picks up whatever a command stored
  // last without binding again. The path has two separate lengths: dlputValue shows the record's
  // and x53dlput the one in v.path.
  const std::pair<const char*, const int32_t*> numbers[] = {
      {"LintreValue", &v.Lintre}, {"NumTrValue", &v.NumTr}, {"D0Value", &v.D0},
      {"D1Value", &v.D1},         {"OOValue", &r.OO},       {"ikTRValue", &r.ikTR},
      {"nomTRValue", &r.nomTR},   {"iLevValue", &r.iLev},   {"velTRValue", &r.velTR},
      {"NratValue", &r.Nrat},     {"dlputValue", &r.dlput}, {"kTRValue", &s.kTR},
      {"kTRtValue", &s.kTRt},     {"x53t", &p.t},           {"x53t0", &p.t0},
      {"x53t1", &p.t1},           {"x53dlput", &p.dlput},   {"NtotValue", &s.Ntot},
      {"N100Value", &s.N100},     {"NdddValue", &s.Nddd},   {"iLmValue", &s.iLm},
      {"N12Value", &s.N12},       {"NpravValue", &s.Nprav}, {"NNpravValue", &s.NNprav},
      {"NeizvValue", &s.Neizv},   {"Label2", &v.mismatches}};
  for (const auto& [name, value] : numbers) numbers_.push_back({&control(name), value});
  // The record's five slots and the three of v.path share one list, since both are optional
  // numbers that show as blank when unset.
  for (int k = 0; k < 5; k++) path_.push_back({&control("puti" + num(k) + "Value"), &r.puti[k]});
  for (int k = 0; k < 3; k++) path_.push_back({&control("x53puti" + num(k)), &p.puti[k]});
  for (int k = 0; k < 4; k++) hex_.push_back(&control("nomTRHex" + num(k)));
  // Edit75, Edit77 and Edit79 get no entry here, so show() leaves their text as typed.
  fields_.emplace_back(control("Edit72"), v.intre);
  fields_.emplace_back(control("Edit80"), v.OO);
  fields_.emplace_back(control("Edit81"), v.kTRmax);

  TreeCommands& c = trees;
  Control& edit72 = control("Edit72");
  Control& edit80 = control("Edit80");
  Control& edit81 = control("Edit81");
  Control& edit75 = control("Edit75");
  Control& edit77 = control("Edit77");
  Control& edit79 = control("Edit79");
  // A field and its arrows reach different commands: Edit72 passes raw text to typeIntre, while
  // UpDown1 passes an index to stepIntre. Text is handed over unparsed, so dealing with input that
  // is not a number falls to the command.
  bind({
      {"Edit72", [&c, &edit72] { c.typeIntre(edit72.text()); }},
      {"UpDown1", [this, &c] { c.stepIntre(upDown1_.index()); }},
      {"Button19", [&c] { c.showStoredTree(); }},
      {"Button20", [&c] { c.testStoredTrees(); }},
      {"Button71", [&c] { c.showRecord(); }},
      {"Edit80", [&c, &edit80] { c.typeOO(edit80.text()); }},
      {"UpDown3", [this, &c] { c.stepOO(upDown3_.index()); }},
      {"Edit75", [&c, &edit75] { c.typeNumber(TreeNumber::Testest, edit75.text()); }},
      {"Edit77", [&c, &edit77] { c.typePathSlot(edit77.text()); }},
      {"Button53", [&c] { c.showSlotPath(); }},
      {"Button61", [&c] { c.countSlotRows(); }},
      {"Edit81", [&c, &edit81] { c.typeKTRmax(edit81.text()); }},
      {"UpDown4", [this, &c] { c.stepKTRmax(upDown4_.index()); }},
      {"Edit79", [&c, &edit79] { c.typeNumber(TreeNumber::KTstrob, edit79.text()); }},
  });
}

void GroupsPanel::show() {
  // A group the View menu brings up brings its page forward, so that it is seen.
  for (int g = 0; g < kTreeGroups; g++) {
    // The test has to come before setVisible(), since it detects the change from hidden to shown.
    // A box that is already visible does not pull its page forward again, so the user can switch
    // pages while it stays open. If several boxes appear in one pass, the last one with a page
    // decides which page is in front.
    if (view_.groupVisible[g] && !groups_[g]->visible() && groupPages_[g] >= 0)
      pages_.setIndex(groupPages_[g]);
    groups_[g]->setVisible(view_.groupVisible[g]);
  }
  // Written on every call, whether or not the value changed, unlike the NumberField entries below,
  // which wait for a command to show a number anew.
  for (const Number& n : numbers_) showText(*n.control, num(*n.value));
  for (const MaybeNumber& n : path_) showText(*n.control, numOrEmpty(*n.value));
  for (int e = 0; e < 4; e++) {
    char hex[16];
    // Lower case digits without prefix or leading zeros: 255 becomes ff. A 32-bit value needs at
    // most 8 digits and the terminator, well within the buffer.
    std::snprintf(hex, sizeof hex, "%x", shown_.record.nomTRHex[e]);
    showText(*hex_[e], hex);
  }
  for (NumberField& f : fields_) f.show();
  // The arrows take their own step values from the state instead of being derived from the text of
  // the fields.
  upDown1_.setIndex(shown_.intreStep);
  upDown3_.setIndex(shown_.ooStep);
  upDown4_.setIndex(shown_.kTRmaxStep);
  std::vector<std::string> resultLines;
  // Each line is the index, three spaces and the value, so a 57 at index 2 reads "2   57". The
  // list is rebuilt on every call; an empty resultRR passes no lines on.
  for (size_t i = 0; i < shown_.resultRR.size(); i++)
    resultLines.push_back(num(static_cast<int64_t>(i)) + "   " + num(shown_.resultRR[i]));
  showLines(resultList_, resultLines);
  // An empty series is skipped, so the chart keeps what it was last given.
  if (!shown_.chart.empty()) showSeries(chart_, shown_.chart);
}

}  // namespace wb::ui
