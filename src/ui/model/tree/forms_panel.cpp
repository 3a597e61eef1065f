/*
 * Builds and runs the right column of the tree window in three stages. The static functions append
 * rows that describe menus and controls; the constructor finds those controls by name and binds
 * their handlers to tree commands, table commands or the view flags; show() copies state back into
 * the controls. The handlers write no control directly, so a result appears at the next show().
 * Names tie the stages together: a name changed in a row must change in the constructor too.
 * Several parallel arrays also rely on one shared index order.
 */
#include "ui/model/tree/forms_panel.h"

#include "trees/tree_view.h"
#include "ui/model/tree/layout_helpers.h"

namespace wb::ui {

namespace {

using K = ControlKind;

// The position here is the group number g that indexes groupChecked and groupVisible, and
// GroupsPanel lists its boxes in the same order. Index 5, for example, is the item tRR1 here and
// GroupBox10 there, so an entry inserted in just one list would make items toggle the wrong boxes.
constexpr const char* kGroupItems[kTreeGroups] = {
    "testtest1", "testtree1", "oroverk1", "nputik1", "i0XOR1", "tRR1", "ResultRR1", "GraphPnP1"};
// Same order as parMarks in the constructor and parFlags in show(): iesBbA1 at index 2 pairs with
// TreeMark::IesBbA and set.iesBbA.
constexpr const char* kParItems[4] = {"iasPAR1", "iesAbB1", "iesBbA1", "iesdAB1"};

// Example trees, so that the captions "1" and "4" name them.
constexpr const char* kExampleNames[8] = {"Button3", "Button12", "Button25", "Button5",
                                          "Button4", "Button72", "Button73", "Button74"};
constexpr const char* kExampleCaptions[8] = {"1",     "4",    "R15",      "R31",
                                             "SR 22", "t 72", "Button73", "Button74"};
// Read in step with the two arrays above: index 4 gives Button4, captioned SR 22, which loads
// ExampleTree::SR22.
constexpr ExampleTree kExamples[8] = {ExampleTree::One, ExampleTree::Four, ExampleTree::R15,
                                      ExampleTree::R31, ExampleTree::SR22, ExampleTree::T72,
                                      ExampleTree::B73, ExampleTree::B74};

// Two columns 132 wide start 138 apart, leaving 6 pixels between them: 1004 to 1136 and 1142 to
// 1274.
constexpr int ax = kRightColumnX, bx = kRightColumnX + 138, cw = 132;

}  // namespace

void FormsPanel::menuRows(std::vector<ControlSpec>& v) {
  v.push_back({.name = "BBD1", .kind = K::Menu, .caption = "BBD"});
  menuItem(v, "HaveForms1", "Have  Forms", "BBD1");
  v.push_back({.name = "View1", .kind = K::Menu, .caption = "View"});
  const char* captions[kTreeGroups] = {"testtest", "testtree  4", "proverk",  "nputik",
                                       "i0XORi1",  "tRR[]  10",   "ResultRR", "GraphPnP"};
  // Items 4 and 7 (i0XOR1 and GraphPnP1) start checked. These are start marks; show() later
  // overwrites them from groupChecked.
  for (int g = 0; g < kTreeGroups; g++)
    menuItem(v, kGroupItems[g], captions[g], "View1", true, g == 4 || g == 7);
  v.push_back({.name = "PAR1", .kind = K::Menu, .caption = "PAR"});
  menuItem(v, "iasPAR1", "ias PAR", "PAR1", true, true);
  menuItem(v, "iesAbB1", "ies AbB", "PAR1", true, true);
  menuItem(v, "iesBbA1", "ies BbA", "PAR1", true, true);
  menuItem(v, "iesdAB1", "ies dAB", "PAR1", true, true);
}

void FormsPanel::layout(std::vector<ControlSpec>& v) {
  captioned(v, "NramaCaption", "NRAMA=", "NramaValue", K::Label, "2048", "", kRightColumnX, 0, 62,
            44);
  captioned(v, "RazmaxCaption", "RAZMAX=", "RazmaxValue", K::Label, "13", "", kRightColumnX + 112,
            2, 66, 40);
  captioned(v, "NbrancCaption", "NBRANC=", "NbrancValue", K::Label, "1024", "", kRightColumnX, 22,
            62, 44);
  captioned(v, "Edit65Caption", "nra", "Edit65", K::Edit, "2048", "", kRightColumnX, 44, 56, 70);
  captioned(v, "pporCaption", "ppor=", "Edit67", K::Edit, "20", "", ax, 72, 50, 40);
  captioned(v, "NmnoCaption", "Nmno=", "Edit68", K::Edit, "1", "", ax, 98, 50, 40);
  captioned(v, "GGG3Caption", "GGG3=", "Edit69", K::Edit, "1", "", ax, 124, 50, 40);
  captioned(v, "NLEVCaption", "NLEV=", "Edit70", K::Edit, "6", "", ax, 150, 50, 40);
  // Edit70 ends at 1004 + 50 + 2 + 40 = 1096, so the arrows at 1098 stand right beside it. Both
  // start at 6; afterwards show() refreshes them separately, the field from sh.NLEV and the arrows
  // from sh.nlevStep.
  v.push_back({.name = "UpDown2",
               .kind = K::UpDown,
               .geo = {ax + 94, 150, 40, 22},
               .min = 0,
               .max = 24,
               .value = 6});
  captioned(v, "NGLEVCaption", "NGLEV=", "Edit71", K::Edit, "100", "", ax, 176, 56, 36);
  captioned(v, "I0Caption", "I0=", "Edit83", K::Edit, "-1", "", bx, 72, 48, 60);
  captioned(v, "I1Caption", "I1=", "Edit82", K::Edit, "-1", "", bx, 98, 48, 60);
  captioned(v, "IobrCaption", "Iobr=", "Edit84", K::Edit, "0", "", bx, 124, 48, 60);
  captioned(v, "kOkCaption", "kOk=", "Edit85", K::Edit, "0", "", bx, 150, 48, 60);
  captioned(v, "GR1Caption", "GR1=", "Edit78", K::Edit, "0", "", bx, 176, 48, 60);
  // Four to a row: k = 5 is column 1, row 1, so x = 1004 + 68 = 1072 and y = 206 + 26 = 232. The
  // second row ends at 256, just above the buttons at 262.
  for (int k = 0; k < 8; k++)
    button(v, kExampleNames[k], kExampleCaptions[k], "",
           {kRightColumnX + (k % 4) * 68, 206 + (k / 4) * 26, 64, 24});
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
  // The item order is a contract: the handler casts the chosen index straight to ShownTree, and
  // show() casts set.viTree back to an index.
  v.push_back({.name = "ViTree",
               .kind = K::RadioGroup,
               .caption = "Vi tree",
               .geo = {bx, 390, cw, 56},
               .items = {"treein", "tree"},
               .value = 0});
  // Commands that other commands run; never shown.
  for (auto [name, caption] : {std::pair{"Button1", "treein 1"},
                               {"Button2", "tree 2"},
                               {"Button17", "treein=tree+TT0"},
                               {"Button18", "nah ttes 18"},
                               {"Button14", "R 14"},
                               {"Button13", "W 13"},
                               {"Button90", "n 90"}})
    button(v, name, caption, "", {ax, 420, cw, 24}, false);
}

// The rows of menuRows() and layout() must be in the window first, because the initializers look
// controls up by name. dt and state are read-only here; changes go through trees and table or, for
// the View menu, straight into view.
FormsPanel::FormsPanel(Window& window, const BitTable& dt, const TreeWindowState& state,
                       TreeWindowView& view, TreeCommands& trees, TreeTableCommands& table)
    : Panel(window),
      dt_(dt),
      state_(state),
      view_(view),
      nra_(control("Edit65")),
      upDown2_(control("UpDown2")),
      viTree_(control("ViTree")),
      button47_(control("Button47")) {
  // The handlers capture these references, which bind to the objects themselves and not to the
  // local names. They therefore stay valid after the constructor returns, as long as trees, table
  // and view live.
  TreeCommands& c = trees;
  TreeTableCommands& t = table;
  TreeWindowView& v = view;
  for (int k = 0; k < 8; k++) {
    const ExampleTree which = kExamples[k];
    window.bind(kExampleNames[k], [&c, which] { c.loadExample(which); });
  }
  // Plain settings: the field keeps what was typed and the number goes to its setting.
  const std::pair<const char*, TreeNumber> settings[] = {
      {"Edit67", TreeNumber::Ppor},  {"Edit68", TreeNumber::Nmno}, {"Edit69", TreeNumber::GGG3},
      {"Edit71", TreeNumber::NGLEV}, {"Edit83", TreeNumber::I0},   {"Edit82", TreeNumber::I1},
      {"Edit85", TreeNumber::kOk},   {"Edit78", TreeNumber::GR1},  {"Edit84", TreeNumber::Iobr}};
  // The text is read when the handler runs, so the control is captured by reference. The
  // TreeNumber is copied, because the array it comes from ends with the constructor.
  for (const auto& setting : settings) {
    Control& field = control(setting.first);
    window.bind(setting.first,
                [&c, &field, which = setting.second] { c.typeNumber(which, field.text()); });
  }
  // Fields the commands fill.
  const TreeWindowShown& sh = state.shown;
  const std::pair<const char*, const ShownNumber*> shownFields[] = {
      {"Edit67", &sh.ppor},  {"Edit68", &sh.Nmno}, {"Edit69", &sh.GGG3}, {"Edit70", &sh.NLEV},
      {"Edit71", &sh.NGLEV}, {"Edit83", &sh.I0},   {"Edit84", &sh.Iobr}, {"Edit85", &sh.kOk}};
  // Edit82 and Edit78 are bound above but not listed here, so show() does not rewrite them.
  for (const auto& [name, number] : shownFields) fields_.emplace_back(control(name), *number);
  Control& edit70 = control("Edit70");
  // A click gives both flags the same mark: GroupsPanel::show() applies groupVisible to the box,
  // and this panel's show() puts groupChecked back on the item.
  for (int g = 0; g < kTreeGroups; g++) {
    Control& item = control(kGroupItems[g]);
    groupItems_.push_back(&item);
    window.bind(kGroupItems[g], [&v, &item, g] {
      v.groupChecked[g] = item.checked();
      v.groupVisible[g] = item.checked();
    });
  }
  const TreeMark parMarks[4] = {TreeMark::IasPAR, TreeMark::IesAbB, TreeMark::IesBbA,
                                TreeMark::IesdAB};
  for (int k = 0; k < 4; k++) {
    Control& item = control(kParItems[k]);
    parItems_.push_back(&item);
    const TreeMark mark = parMarks[k];
    window.bind(kParItems[k], [&c, &item, mark] { c.setMark(mark, item.checked()); });
  }
  bind({
      {"Edit65", [this, &c] { c.typeTableSize(false, nra_.text()); }},
      {"Edit70", [&c, &edit70] { c.typeNLEV(edit70.text()); }},
      {"UpDown2", [this, &c] { c.stepNLEV(upDown2_.index()); }},
      {"ViTree", [this, &c] { c.chooseShownTree(static_cast<ShownTree>(viTree_.index())); }},
      {"Button1", [&c] { c.drawTreein(); }},
      {"Button2", [&c] { c.drawTree(); }},
      {"Button65", [&c] { c.drawTreeinPlain(); }},
      {"ButtonA0", [&c] { c.clearTrees(); }},
      {"Button17", [&c] { c.copyTreeToTreein(); }},
      {"Button18", [&c] { c.classifyWithTreein(); }},
      {"Button52", [&c] { c.treeinToRecords(); }},
      {"Button67", [&c] { c.recordsToTriangle(); }},
      {"Button77", [&c] { c.readRecords(); }},
      {"Button24", [&c] { c.writeRecords(); }},
      {"Button79", [&c] { c.clearRecords(); }},
      {"Button66", [&c] { c.walkRecords(); }},
      {"Button68", [&c] { c.resetPendingTree(); }},
      {"Button47", [&c] { c.countInnerNodes(); }},
      {"Button14", [&t] { t.readTable(); }},
      {"Button13", [&t] { t.writeTable(); }},
      {"Button90", [&t] { t.writeTable2(); }},
  });
}

void FormsPanel::show() {
  const TreeWindowSettings& set = state_.settings;
  const TreeWindowShown& sh = state_.shown;
  showNumber(nra_, dt_.nra);
  for (NumberField& f : fields_) f.show();
  upDown2_.setIndex(sh.nlevStep);
  viTree_.setIndex(static_cast<int>(set.viTree));
  // The button doubles as its own result display. Without a count it shows its plain caption,
  // which has to match the one in layout(); with a count of 37 it shows 37.
  showText(button47_, sh.innerCount ? num(*sh.innerCount) : "op tr 47");
  for (int g = 0; g < kTreeGroups; g++) groupItems_[g]->setChecked(view_.groupChecked[g]);
  const bool parFlags[4] = {set.iasPAR, set.iesAbB, set.iesBbA, set.iesdAB};
  for (int k = 0; k < 4; k++) parItems_[k]->setChecked(parFlags[k]);
}

}  // namespace wb::ui
