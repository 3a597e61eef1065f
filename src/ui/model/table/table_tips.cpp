/*
 * Holds the help texts of the bit-table window as one fixed list, in which each entry pairs a
 * control's name with the sentence shown for it. TableWindow's constructor passes the list to
 * setTips; nothing here touches a control or the table. The names are plain strings that the
 * compiler cannot match against the rows the panels lay out, so renaming a control means renaming
 * its entry here as well. The sentences also repeat file names, column counts and ranges as text,
 * and these have to be kept in step with the commands by hand.
 */
#include "ui/model/table/table_tips.h"

namespace wb::ui {

// What each control of the bit-table window does and which data it changes.
const std::vector<Tip>& tableTips() {
  // Adjacent string literals are joined with nothing between them, so a sentence split over lines
  // must keep its blank at the end of the earlier piece. Controls with the same action have
  // separate entries with equal texts (Button23, Button14 and Pok1401), which must be changed
  // together. Edit3, Edit10 and Edit11 describe one count on three scales: with 50 of 200 rows
  // set, they stand for 25, 250 and 50. The stock ranges are half-open: NtpNAC 5 and NtpCON 8 mean
  // games 5, 6 and 7.
  static const std::vector<Tip> tips = {
      // The table
      {"Edit1",
       "Number of feature bits (RAZz - 1). Typing a number sets the table's column count."},
      {"Edit2", "Number of rows of the table (nra). Typing a number sets it."},
      {"Button20", "Doubles the number of rows (nra)."},
      {"Button21", "Halves the number of rows (nra)."},
      {"Button2", "Sets the number of rows to 0 and clears the listing."},
      {"Edit12", "First feature column the listing shows (NNac)."},
      {"Button3", "Lists the rows of the table and recomputes the column statistics."},
      {"Pokdt0n31", "Lists the rows of the table and recomputes the column statistics."},
      {"Button10", "Recomputes and shows the column statistics (share of 1s per column)."},
      {"Veropred1", "Recomputes the column statistics, then lists the rows."},
      {"Button23", "Opens the tree window over this one."},
      {"Button14", "Opens the tree window over this one."},
      {"Pok1401", "Opens the tree window over this one."},
      {"AlignedRows1",
       "Check mark (off at start): the list shows its rows with the class and the bits of every "
       "row in one column; the listed text itself stays as it is."},
      {"Edit3", "Per column: percentage of rows with the bit set (iVER). Only shows values."},
      {"Edit10", "Per column: 1000 times the share of rows with the bit set. Only shows values."},
      {"Edit11", "Per column: the number of rows with the bit set (llVER). Only shows values."},
      {"WrDT1", "Saves the table to TR/data/DT.dat and its size to TR/data/nraRAZz.dat."},
      {"ReDT1",
       "Loads the table from TR/data/DT.dat and TR/data/nraRAZz.dat; a file that cannot be read "
       "leaves the table as it was."},
      // Table from the stock
      {"Edit13", "First stock game the table is built from (NtpNAC)."},
      {"Edit9", "Stock game the building stops before (NtpCON)."},
      {"Edit7", "First record of every stock file that goes into the table (NNN0)."},
      {"Edit14", "Record of every stock file the building stops before (NNN1)."},
      {"Button9",
       "Rebuilds the table from the stock games NtpNAC to NtpCON - 1: winners' positions as class "
       "1, losers' as class 0 (723 columns)."},
      {"Button5", "Adds the positions of stock game NtpNAC to the table."},
      {"Button4",
       "Reads the fixed stock files g0/000.dat and g1/000.dat into the table from row 0."},
      {"Readgo0001",
       "Reads the fixed stock files g0/000.dat and g1/000.dat into the table from row 0."},
      {"Button11",
       "Scores every candidate point of the prepared position with the saved analysis and keeps "
       "the three best for the board."},
      // Correlation analysis and decoding
      {"RadioGroup3",
       "Whether the column scores use the corrected agreement (the correction flag)."},
      {"RadioGroup8", "Whether the column scores use the positive rows only (the 1/2 flag)."},
      {"Edit6", "GGG3: filters the second and third best columns of the analysis."},
      {"Button22",
       "Ranks the columns of the table by how well they tell the classes apart; saves the analysis "
       "to RESUL/DT.dat while \"is ZAP\" is checked."},
      {"RASHIFROVAT1",
       "Ranks the columns of the table by how well they tell the classes apart; saves the analysis "
       "to RESUL/DT.dat while \"is ZAP\" is checked."},
      {"Button8", "Loads the saved analysis RESUL/DT.dat (723 columns) and ranks its columns."},
      {"Button15", "Shows the histogram of the columns' percentages of set bits."},
      {"isZAP1",
       "Check mark: while set, ranking the columns also saves the analysis to RESUL/DT.dat."},
      {"MajorityLeaves1",
       "Check mark: while set, a decoded node still open at the last level answers the majority "
       "class of its rows (off: it answers 0)."},
      {"Button6",
       "Decodes a decision tree from the table, best column first, down to NLEV levels."},
      {"Edit8", "NLEV: the number of levels a decoded tree may have."},
      {"Button18", "Saves the decoded tree into TRR as the next numbered tree."},
      {"Button19", "Loads the trees saved in TRR (their count from TRR/NumTr.dat)."},
      // Random registers
      {"RadioGroup1",
       "How each column's probability of a 1 is drawn for random registers (uses ppor percent)."},
      {"Edit5", "ppor: the percentage the random rules use."},
      {"UpDown3", "Sets ppor, the percentage the random rules use."},
      {"Edit4", "Shows the probabilities of the register columns."},
      {"Button17",
       "Makes random registers classified by the input tree: 32 columns, then fills the table with "
       "random rows."},
      {"Button12", "Fills the table with random rows, each classified by the input tree."},
      {"ZANESTI1", "Fills the table with random rows, each classified by the input tree."},
      {"Button7", "Sets the table to 32 columns and renumbers the input tree."},
      {"Slucreg1", "Copies the register template into the input tree, then sets 32 columns."},
      {"test2", "Copies the full register template into the input tree and opens the tree window."},
      {"Button13", "Shows the probability of a 1 in each register column."},
      {"Pokprver1", "Shows the probability of a 1 in each register column."},
      {"IfRAND1", "Check mark only; changes nothing else."},
      {"N121", "Makes the input tree answer 1 when bit 1 is 0 and 0 when it is 1."},
      {"ExportTable1",
       "Writes the bit table dt as CSV, ARFF or LibSVM (by the name's suffix: .csv, .arff, .svm; "
       "CSV otherwise) through a save dialog."},
      {"ImportTable1",
       "Reads a CSV or ARFF file of 0/1 cells into the bit table dt (the class from the column "
       "named class, else the first); a bad line is named in the status bar and nothing changes."},
  };
  // Hands out a reference to the one static list, not a copy. The list is constructed when control
  // first reaches its declaration, and the language makes that happen once even if two threads
  // call at the same time; later calls come straight here. The reference stays valid until static
  // objects are destroyed at program exit, so a caller may keep it, but must not use it from a
  // destructor that runs after that. The const keeps callers from altering texts that every other
  // caller would see too.
  return tips;
}

}  // namespace wb::ui
