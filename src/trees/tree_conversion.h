#pragma once
#include <cstdint>
#include <string>

#include "bittable/bit_table.h"
#include "trees/tree_files.h"
#include "trees/tree_store.h"

namespace wb {

// Counts of the tree window's classification, walk and tree measures.
struct TreeStats {
  int32_t D0 = 0;               // rows whose treein answer differs from column 0
  int32_t D1 = 0;               // nra - D0
  int32_t N100 = 0;             // records that are not leaves
  int32_t Nddd = 0;             // leaves
  int32_t iLm = 0;              // largest iLev of the list
  int32_t N12 = 0;              // inner records whose two children carry the same velTR
  int32_t nU = 0;               // columns 1..RAZz-1 tested by no record
  int32_t Nprav = 0;            // rows answered right by the leaves met in the walk
  int32_t NNprav = 0;           // rows answered wrong
  int32_t Neizv = 0;            // nra - Nprav - NNprav
  int32_t innerCount = 0;       // inner slots of `tree` ("op tr 47")
  int32_t innerNoLeaf = 0;      // inner slots neither of whose children is a leaf
  int32_t innerCountPrev = 0;   // innerCount before the last recount
  int32_t innerNoLeafPrev = 0;  // innerNoLeaf before the last recount
  int32_t Lintre = 0;           // level count of the stored tree read last
  int32_t lastPathRows = 0;     // rows meeting the path of the last "x53" or "Button61"
};

// Rows that satisfy every literal of a path: all of them, those of class 0, of class 1.
struct PathRows {
  int32_t t = 0;
  int32_t t0 = 0;
  int32_t t1 = 0;
};

// Counts the rows r < nra meeting the literals puti[0..dlput-1] of s (+c: column c
// holds 1, -c: it holds 0). A column outside the table reads as 0.
PathRows countPathRows(const BitTable& dt, const TreeStore& s);

// "treein=tree+TT0": treein[i] := tree[i + rootNom] (slots outside the array read
// as 0), then the children of every slot holding 0 or a leaf are cleared, top down.
void copyTreeToTreein(TreeStore& s, int32_t rootNom);

// The answer of treein for row r by heapTreeAnswer (the same rule as the random
// registers' classification): a leaf answers 1 or 0; a walk that leaves the 1024
// slots, meets a pending node (11111), a negative non-leaf value or a column at or
// beyond RAZz answers 0. A slot holding 0 tests column 0; a row outside the table
// reads as zeros.
int32_t treeinAnswer(const TreeStore& s, const BitTable& dt, int32_t r);

// "nah ttes 18" after its copy: D0 = rows whose answer differs from column 0,
// D1 = nra - D0.
void classifyRows(const TreeStore& s, const BitTable& dt, TreeStats& stats);

// "trin -> tRR 52": one record per non-zero slot of levels 0..NLEV-1 (at most the
// 1024 slots), numbered by heap slot (element 0 = slot), each linked Up to the
// first record numbered (slot-1)/2. Sets kTR to the number of records made and
// returns it; kTRt is left alone.
int32_t treeinToRecords(TreeStore& s, int32_t NLEV);

// The node text of MaM row `row` over the source columns 1..RAZz0-1: a non-zero
// entry opening a run appends its column and "^", one continuing a run appends "^".
// Entries 1 1 0 1 give "1^^4^".
std::string mamNodeText(const TreeStore& s, int32_t row);

// "tRR -> trin 67" without its drawing: clears nodeCount, treein[0..1022] and
// nodeText[0..1022], then fills every slot h whose window number (from rootNom)
// matches element 0 of a record: treein = velTR, nodeCount = Nrat, and with node
// texts on and velTR a column 1..12, nodeText from that MaM row.
void recordsToWindow(TreeStore& s, int32_t rootNom, bool nodeTexts);

// The path the record view shows for record k: its Up links followed to the root
// (at most 20000 steps), each literal signed by the parity of the node's number as
// "trin -> tRR 52" numbers slots: -|parent's column| for an odd number, +|column|
// for an even one. The first 128 literals go to puti and dlput; returns the steps.
int32_t recordViewPath(TreeStore& s, int32_t k);

// "N=0": kTRt = kTR = 0; record 0 gets velTR 0 and number element 0 = 0.
void clearRecordList(TreeStore& s);

// The statistics of the record list: column-used flags of columns 1..RAZz-1, N100,
// Nddd, iLm, nU and N12.
void recordStatistics(TreeStore& s, int32_t RAZz, TreeStats& stats);

// "r tR 77" without its drawing: the record list from XXX/Ntot.dat and XXX/tRR.dat,
// references rebuilt, kTR = kTRt - 1 (0 for an empty list), statistics recomputed.
// A list that cannot be read whole leaves the records, kTR and the statistics as they
// were and returns the fault.
FileStatus readRecordFiles(TreeStore& s, int32_t RAZz, TreeStats& stats,
                           const RecordPaths& paths = kXxxRecords);

// "op tr 47": keeps the counts as previous values, then counts the inner slots of
// tree (2i+2 < 1024; not 0, a leaf or pending) and those without a leaf child.
void countInner(const TreeStore& s, TreeStats& stats);

// The sweep of "RA (P) 68" (pending = true) and "RASH 10" (pending = false) after
// "A=0": with pending, slots 0..2^(NLEV-1)-1 become 11111 with count 0; then the
// slots of levels 0..NLEV-1 are visited in heap order: 0 or a leaf clears both
// children, any other value becomes a NO leaf with count 0 and no children. NLEV
// is taken as 1 when lower; the sweep stops at the 1024 slots. Returns the last
// slot visited (for the status bar).
int32_t sweepTree(TreeStore& s, int32_t NLEV, bool pending);

// "x53": the path of `tree` slot n into dlput/puti and the rows that meet it.
PathRows slotRows(TreeStore& s, const BitTable& dt, int32_t n);

// "Show 19" without its drawing: clears tree, treein and nodeCount, then reads the
// level count of tree number intre from TRR/ into Lintre and its first 2^Lintre node
// values into tree. When the tree cannot be read nothing is cleared or changed and the
// fault is returned.
FileStatus showStoredTree(TreeStore& s, int32_t intre, int32_t& Lintre,
                          std::string_view folder = treepaths::kTrr);

// "test tr 20" without its drawing: NumTr from TRR/NumTr.dat; for each tree i the
// level count and node values into tree, the copy to treein (from rootNom), the
// classification, and RAZz raised by one (up to the table's capacity; the new
// column keeps what the rows held there). Returns the number of trees run. Every tree
// is read before any is run: when NumTr.dat or one tree cannot be read, nothing
// changes (NumTr included), 0 is returned and the fault goes to *status when given.
int32_t testStoredTrees(TreeStore& s, BitTable& dt, int32_t rootNom, int32_t& NumTr,
                        int32_t& Lintre, TreeStats& stats, FileStatus* status = nullptr,
                        std::string_view folder = treepaths::kTrr);

}  // namespace wb
