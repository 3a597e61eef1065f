/*
 * Builds one list that pairs control names of the tree window with hint texts, and hands out a
 * reference to it. The first call to treeTips() writes the individual rows, lets addShared append
 * the rows whose text is repeated, and stores the result; later calls return the stored list. Two
 * objects stay alive from then on: the list, and the strings behind the generated node names,
 * which the list's rows were made from. The texts are written by hand and nothing here ties them
 * to the handlers, so a change in what a control does needs a matching change in its row.
 */
#include "ui/model/tree/tree_tips.h"

#include <string>

namespace wb::ui {

namespace {

// Rows for controls that share one text: the node fields of the triangle and the
// buttons that step into a sub-tree.
void addShared(std::vector<Tip>& tips) {
  // Static because the rows below are built from c_str() pointers into these strings. With a local
  // vector, a Tip that stores just the pointer would be left with a dead one as soon as this
  // function returned. The order at program end fits too: this vector is finished while the list
  // in treeTips() is still being built, and static objects are destroyed in reverse order of
  // completion, so the list goes first and the strings after it.
  static std::vector<std::string> nodeNames;
  // Fills the names "Edit1" to "Edit63" before the first pointer is taken, and that order matters.
  // push_back may move the strings to a new block, and names this short are usually stored inside
  // the string object itself, so a pointer taken during the loop could be left pointing at the old
  // place. The test for empty keeps a second call from adding the same 63 names again, which could
  // move the strings under rows already handed out. Change this vector nowhere else.
  if (nodeNames.empty())
    for (int k = 1; k <= 63; k++) nodeNames.push_back("Edit" + std::to_string(k));
  // The loop variable has to be a reference. A copy would die at the end of each round, and its
  // c_str() pointer with it. One row is added for each name, 63 in all, with the same text. That
  // text is three literals which the compiler joins into one, so the space at a break belongs
  // inside the quotes: without the one after "for a", the hint would read "for aleaf". The longer
  // texts in the table below are split by the same rule.
  for (const std::string& name : nodeNames)
    tips.push_back({name.c_str(),
                    "A node of the tree the triangle shows (Vi tree): its column, or Y/N for a "
                    "leaf. Only shows values."});
  // The names here are string literals, which live as long as the program, so they need no storage
  // of their own as the node names do. The run from 30 to 44 leaves out "Button36" on purpose of
  // its text: that button shows the tree from its root, not from a node beside it, and has its own
  // row in the table below. The list adds 14 rows. A new button belongs here only if this text is
  // true of it word for word.
  for (const char* name :
       {"Button30", "Button31", "Button32", "Button33", "Button34", "Button35", "Button37",
        "Button38", "Button39", "Button40", "Button41", "Button42", "Button43", "Button44"})
    tips.push_back({name, "Shows the record list's tree from the node beside this button down."});
}

}  // namespace

// What each control of the tree window does and which data it changes.
const std::vector<Tip>& treeTips() {
  // The list is built by the lambda on the first call and kept for the rest of the program. The
  // language runs the initialiser of a local static once, even when several threads arrive
  // together; the others wait until it is done. That also covers the filling of nodeNames, which
  // has no guard of its own but is reached only from here. The initialiser must not call
  // treeTips() again, directly or through another function, because entering it a second time
  // while it still runs is undefined behaviour.
  static const std::vector<Tip> tips = [] {
    // Names are plain strings that the compiler can't check: "Button26" is the name
    // TreeTablePanel::columnRows gives its control, so a rename there has to be repeated here. In
    // the texts, I0 and i0 are two different numbers, the first typed in "Edit83", the second in
    // "Edit73", and likewise I1 in "Edit82" and i1 in "Edit74". Thus "delcolRAZz1" and "Button29"
    // both delete a column, but not necessarily the same one. Keep the capitals exact when
    // editing. A name with a slash, as in "RadioGroupGL/cteporst", stands for one item of a group.
    std::vector<Tip> t = {
        {"TreePages",
         "Pages of the window: \"Tree\" (the tree view, its settings and example trees), "
         "\"Table and records\" (the table list, column edits, the View menu's groups) and "
         "\"Runs and series\" (matrix runs, special row, series). Changes no data."},
        {"ExportDOTTree1",
         "Writes the grown tree (\"RASHIFR DEREVO\") as a Graphviz DOT file (save dialog)."},
        {"ExportDOTTreein1",
         "Writes treein (the examples, \"tRR -> trin 67\") as a Graphviz DOT file (save dialog)."},
        {"ExportJSON1",
         "Writes the tree the triangle shows as JSON: nodes with column, children, answer and the "
         "table's rows reaching them (save dialog)."},
        {"ExportText1",
         "Writes the tree the triangle shows as indented text, one test or class a line, with "
         "row counts (save dialog)."},
        {"KFold1",
         "Grows the tree again for each of k stratified folds (NLEV, the analysis flags, "
         "\"Majority leaves\") and reports held-out accuracy with its 95% interval."},
        {"LeaveOneOut1",
         "Grows the tree again without each row in turn and reports how often it answers the "
         "row left out, with its 95% interval."},
        {"Folds31", "The folds of \"k-fold\": 3."},
        {"Folds51", "The folds of \"k-fold\": 5."},
        {"Folds101", "The folds of \"k-fold\": 10."},
        {"Folds201", "The folds of \"k-fold\": 20."},
        {"NewFolds1", "Deals the rows to other folds at the next \"k-fold\" (the next seed)."},
        {"HaveForms1", "Opens the test bench (OBBD) over this window."},
        {"Button87", "Opens the test bench (OBBD) over this window."},
        // Groups shown or hidden from the View menu
        {"testtest1", "Check mark: shows or hides the group \"testest.h\"."},
        {"testtree1", "Check mark: shows or hides the group \"test tree\" (trees saved in TRR/)."},
        {"oroverk1", "Check mark: shows or hides the group \"proverk\"."},
        {"nputik1", "Check mark: shows or hides the group of \"x53\" (the path of a tree slot)."},
        {"i0XOR1", "Check mark: shows or hides the group \"i0^i1\" (column edits)."},
        {"tRR1", "Check mark: shows or hides the group of the record list tRR."},
        {"ResultRR1", "Check mark: shows or hides the group \"Result RR\"."},
        {"GraphPnP1",
         "Check mark: shows or hides the group \"GraphPnP\" (walk statistics and chart)."},
        {"iasPAR1", "Check mark only; nothing reads it."},
        {"iesAbB1", "Check mark: the pair sweep \"3 v od 62\" tries column i0 := i0 XOR i1."},
        {"iesBbA1", "Check mark: the pair sweep \"3 v od 62\" tries column i1 := i0 XOR i1."},
        {"iesdAB1", "Check mark: the pair sweep \"3 v od 62\" tries appending i0 AND i1."},
        // Menu I0: rows and columns of the table
        {"chekcol1", "Counts the ones in column I0 of the bit table."},
        {"delI1raws1", "Deletes I1 randomly chosen rows of the bit table."},
        {"delrawnra1",
         "Copies row I0 of the table into the test row and writes it to XXX/PR/DTtemp.dat."},
        {"delcolRAZz1", "Deletes column I0 of the bit table."},
        {"addd111", "Appends a column of zeros to the bit table."},
        {"testNEBR1", "Check mark: while set, the generators keep the test row I0 in the table."},
        {"ALLrand1", "Fills the columns from i0 on with random bits."},
        {"r1", "Exchanges the classes of rows i0 and i1."},
        {"i0colNOT1", "Negates column i0 of the bit table."},
        {"N0111", "Negates the cell at row 1, column 1 of the bit table."},
        {"mkrand1", "Gives every row of the bit table a random class."},
        {"estRECO1", "Check mark: node fields show the record texts instead of column numbers."},
        {"estVIK1",
         "Check mark: while set, the one-step run (3) removes the columns no record tests."},
        {"estNOT31", "Check mark: while set, the 512-row generators invert column 3."},
        {"estAmb1", "Check mark only; nothing reads it."},
        {"Timer1en1",
         "Starts one one-step run on the timer: the table of XXX/data is learned and checked "
         "against the held-out row; the log shows the result."},
        {"Timer2en1",
         "Starts a leave-one-out series: clears the log and repeats one-step runs row after row "
         "(needs XXX/PR and XXX/data)."},
        // Generators
        {"Nsqrt1", "Fills the bit table with 16 rows: 4 input bits, class = bit 4 of a*a+6."},
        {"Nsqrt321", "Fills the bit table with 32 rows: 5 input bits, class = bit 5 of a*a+6."},
        {"Nsqrt641", "Fills the bit table with 64 rows: 6 input bits, class = bit 6 of a*a+6."},
        {"N2", "Fills the bit table with 128 rows: 7 input bits, class = bit 7 of a*a."},
        {"Nsqrt2561", "Fills the bit table with 256 rows: 8 input bits, class = bit 8 of a*a."},
        {"Nsqrt5121", "Fills the bit table with 512 rows: 9 input bits, class = bit 9 of a*a+6."},
        {"Nsqrt10241",
         "Fills the bit table like \"N sqrt 256\" with column 3 inverted (10 bits noted)."},
        {"Nsqrt20481",
         "Fills the bit table like \"N sqrt 256\" with column 3 inverted (11 bits noted)."},
        {"cteporst1", "Fills the bit table with 256 rows classed by the codes of fsimpl.dat."},
        {"N641", "Fills the bit table with 64 rows: class 1 when 8a+1 is a perfect square."},
        {"N91281", "Fills the bit table with 128 rows: class 1 when 8a+1 is a perfect square."},
        {"N82561", "Fills the bit table with 256 rows: class 1 when 8a+1 is a perfect square."},
        {"N95121", "Fills the bit table with 512 rows: class 1 when 8a+1 is a perfect square."},
        // Settings
        {"Edit64", "Number of feature columns of the bit table (RAZz - 1). Typing sets it."},
        {"Edit65", "Number of rows of the bit table (nra). Typing sets it."},
        {"Edit66", "The statistics line of \"9\": per column, its percentage of ones times Nmno."},
        {"Edit67", "ppor: the percentage the random register rules use."},
        {"Edit68", "Nmno: the multiplier of the statistics line."},
        {"Edit69", "GGG3: filters the second and third best columns of the analysis."},
        {"Edit70", "NLEV: the number of levels of the trees."},
        {"UpDown2", "Sets NLEV, the number of levels of the trees."},
        {"Edit71", "NGLEV: a level setting kept with the others."},
        {"Edit83",
         "I0: the held-out test row of the generators (-1: none), also the row or column of menu "
         "I0."},
        {"Edit82", "I1: the number of random rows the generators delete (-1: none)."},
        {"Edit84", "Iobr: a flag the matrix builder \"0 82\" reads."},
        {"Edit85", "kOk: a number kept with the window; nothing reads it."},
        {"Edit78", "GR1: a number kept with the window; nothing reads it."},
        {"Edit75", "A number kept with the group \"testest.h\"; nothing reads it."},
        // Example trees into treein
        {"Button3", "Puts the example tree \"1\" into treein (one test of column 1) and shows it."},
        {"Button12", "Puts the example tree \"4\" into treein and shows it."},
        {"Button25", "Puts the example tree \"R15\" (columns 1 to 15) into treein and shows it."},
        {"Button5",
         "Puts the register template tree \"R31\" into treein (needs 31 columns) and shows it."},
        {"Button4", "Puts the example tree \"SR 22\" into treein (needs 22 columns) and shows it."},
        {"Button72", "Puts the example tree \"t 72\" into treein and shows it."},
        {"Button73",
         "Puts an example tree into treein and draws it: 6 tests (columns 1 to 6) and 7 leaves. "
         "The status bar sums it up."},
        {"Button74",
         "Puts an example tree into treein and draws it: 5 tests (columns 1, 3 and 6 to 8) and 6 "
         "leaves. The status bar sums it up."},
        // Tree forms
        {"Button65", "Shows treein in the triangle with column numbers (record texts off)."},
        {"ButtonA0", "Empties treein, tree and the node counts, then shows treein."},
        {"Button52", "Converts treein into the record list tRR."},
        {"Button67", "Converts the record list tRR into treein and shows it."},
        {"Button77", "Reads the record list from XXX/Ntot.dat and XXX/tRR.dat and shows it."},
        {"Button24", "Writes the record list to XXX/Ntot.dat and XXX/tRR.dat."},
        {"Button79", "Empties the record list tRR and shows it."},
        {"Button66", "Walks the record list over the table: statistics and the chart."},
        {"Button68", "Resets tree to a single NO leaf, then shows, classifies and counts it."},
        {"Button47", "Counts the inner nodes of tree."},
        {"ViTree", "Which tree the triangle shows: treein or tree."},
        {"Button1", "Shows treein in the triangle with its node counts."},
        {"Button2", "Shows tree in the triangle."},
        {"Button17", "Copies tree into treein from the shown node, prunes it and shows it."},
        {"Button18", "Copies tree into treein, then classifies every row with it (D0, D1)."},
        {"Button14", "Reads the bit table from XXX/data/nraRAZz.dat and XXX/data/DT.dat."},
        {"Button13", "Writes the bit table to XXX/data/nraRAZz.dat and XXX/data/DT.dat."},
        {"Button90", "Writes the bit table to XXX/data/nraRAZz2.dat and XXX/data/DT2.dat."},
        {"Button10", "Empties tree, then shows, classifies and counts it."},
        // Saved trees and records
        {"Edit72", "intre: the number of the saved tree \"Show 19\" reads from TRR/."},
        {"UpDown1", "Steps intre and shows that saved tree from TRR/."},
        {"Button19", "Reads saved tree number intre from TRR/ and shows it."},
        {"Button20", "Classifies the rows of the table by every tree saved in TRR/."},
        {"Button71", "Shows record OO of the record list."},
        {"Edit80", "OO: the record of the record list shown in this group."},
        {"UpDown3", "Steps OO and shows that record."},
        {"Button9", "Shows the statistics line: each column's percentage of ones."},
        {"Button48", "Shows the record list's tree from one node higher up."},
        {"Button49", "Shows the record list's tree from the first child of the shown node."},
        {"Button50", "Shows the record list's tree from the second child of the shown node."},
        {"Button36", "Shows the record list's tree from its root."},
        {"Edit76", "The node the record list's tree is shown from; typing sets it."},
        // Table view and column edits
        {"Button8", "Lists the bit table and computes its column statistics."},
        {"Button84", "Lists the work table of the one-step runs and its column statistics."},
        {"Button6",
         "Fills the bit table with random registers classified by treein (bit-table window)."},
        {"RadioGroup1",
         "How the random registers' column probabilities are drawn (as in the bit-table window)."},
        {"Edit73", "i0: the first column of the column edits."},
        {"Edit74", "i1: the second column of the column edits."},
        {"Button26", "Column i0 := i0 XOR i1."},
        {"Button11", "Column i1 := i0 XOR i1."},
        {"Button59", "Negates column i0, lists the table and walks the records."},
        {"Button60", "Negates column i1, lists the table and walks the records."},
        {"Button46", "Appends the column i0 AND i1."},
        {"Button28", "Drops the last column of the bit table."},
        {"Button57", "Inserts a column of ones at i0."},
        {"Button29", "Deletes column i0."},
        {"Button62",
         "Pair sweep: for every pair of columns tries the edits checked in menu PAR and keeps "
         "those that make the tree smaller (long work; Stop ends it)."},
        {"Edit77", "nTR: the tree slot whose path \"x53\" shows."},
        {"Button53", "Shows the path of tree slot nTR and its row counts."},
        {"Button61", "Recounts the rows of tree slot nTR without showing them."},
        {"Button22", "Negates the class of row 4 and lists the table."},
        {"Edit81", "kTRmax: the most steps the record walk takes."},
        {"UpDown4", "Sets kTRmax and walks the records again."},
        {"Edit79", "kTstrob: every how many walk steps a chart point is taken."},
        // Matrices and one-step runs
        {"Button82",
         "Sets up the matrix MaM by the item of \"in MaM\", then writes it to XXX/MaM.dat."},
        {"RadioGroup5", "Which matrix \"0 82\" builds: 1 (unit), 2, P, or 1+22."},
        {"Button85", "Applies the matrix MaM to the bit table."},
        {"Button94", "Removes the columns no record tests."},
        {"Button80", "Writes the matrix to XXX/MaM.dat and XXX/MaMt.txt."},
        {"Button81", "Reads the matrix from XXX/MaM.dat."},
        {"Button83", "Writes the matrix as text to XXX/MaMt.txt."},
        {"Button88", "Writes the matrix as text to XXX/MaMtp.txt."},
        {"Button98", "Writes the PR set: XXX/PR/MaM.dat, XXX/PR/Ntot.dat, XXX/PR/tRR.dat."},
        {"Button99", "Reads the PR set back from XXX/PR."},
        {"Button92", "Reads the test row from XXX/PR/DTtemp.dat and shows it."},
        {"Button93", "Writes the test row to XXX/PR/DTtemp.dat, then reads it back."},
        {"Button21", "Checks the test row against the record tree."},
        {"Button70", "Reads the PR set back and classifies every row by the record tree."},
        {"Button76", "Appends the answers of \"Check 70\" as a new column and walks again."},
        {"Button75", "One one-step run, variant 2."},
        {"Button78", "One one-step run, variant 3 (raises I0 afterwards)."},
        {"CheckBox1", "Check box kept with the runs; nothing reads it."},
        {"CheckBox2", "Check box kept with the runs; nothing reads it."},
        {"CheckBox3", "Check box kept with the runs; nothing reads it."},
        {"Button89", "Starts a series or a single one-step run, as \"iRRab (3)\" says."},
        {"RadioGroup3",
         "What \"DO 89\" and the run timer do: single runs or series, variant 2 or 3."},
        {"RadioGroupGL",
         "The generator a series runs first (\"\" = cteporst, 16 ... 2048 = N sqrt)."},
        {"RadioGroupGL/cteporst",
         "cteporst: a series starts by filling the bit table with the 256 rows classed by the "
         "codes of fsimpl.dat (as the menu item \"cteporst\")."},
        {"LearningSeries1",
         "Leave-one-out series that grows the tree anew (NLEV, flags, \"Majority leaves\") for "
         "every held-out row of the \"GL\" generator's table; lines in the log and "
         "XXX/result.txt."},
        {"StopSeries1",
         "Stops a running leave-one-out series where it stands; the status bar says how many "
         "held-out rows it finished."},
    };
    // Appends to the local vector, since the static one doesn't exist until the lambda has
    // returned. The 63 node fields and 14 buttons add 77 rows at the end, after the individual
    // ones. No name is in both places now: the table's edit fields start at "Edit64", and of the
    // buttons 30 to 44 it holds only "Button36". Nothing here looks for duplicates, so a control
    // that gets a text of its own must also be taken out of the shared names, or the list will
    // carry two rows for it.
    addShared(t);
    // The vector is returned by value and then becomes the static list, built in place or moved,
    // so its rows aren't copied one by one. Pointers into nodeNames are unaffected either way, as
    // they point at the strings of that other vector and not into this one.
    return t;
  }();
  // Callers get a reference to the one list, valid until the program ends its static objects, and
  // may keep it or pointers to its rows. It is const and nothing changes it after the first call,
  // so the rows don't move, and reading it from several places at once needs no lock. Rows can't
  // be added from outside; a new hint goes into the table or into addShared.
  return tips;
}

}  // namespace wb::ui
