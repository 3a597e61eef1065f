/*
 * Fills a map from a data name to a function that returns the value as text. The functions hold
 * references into the workbench and read it when they are called, so a name registered once keeps
 * giving the current state. Plain integers go through one helper; flags, lists and tables have
 * functions of their own that build lines of text. The workbench and this window must outlive the
 * map's entries.
 */
#include <algorithm>
#include <cstring>
#include <sstream>

#include "ui/model/application.h"
#include "ui/model/tree/layout_helpers.h"

namespace wb::ui {

// The runner's data names of the tree window: its scalars, the record list, the node
// counts and texts, the path, the special row, the used columns and the chart points.
void TreeWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  Workbench& wb = app_.wb;
  const TreeStore& s = wb.trees;
  // The inner lambda keeps a reference to the caller's field, not a copy. The argument therefore
  // has to be a real int32_t field that lives on: another integer type would be converted to a
  // temporary, and the stored reference would dangle.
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
  scalar("ppor", wb.registers.ppor);
  scalar("GGG3", wb.correlation.GGG3);
  scalar("I0", wb.settings.I0);
  scalar("I1", wb.settings.I1);
  scalar("D0", wb.treeStats.D0);
  scalar("D1", wb.treeStats.D1);
  scalar("N100", wb.treeStats.N100);
  scalar("Nddd", wb.treeStats.Nddd);
  scalar("iLm", wb.treeStats.iLm);
  scalar("N12", wb.treeStats.N12);
  scalar("nU", wb.treeStats.nU);
  scalar("Nprav", wb.treeStats.Nprav);
  scalar("NNprav", wb.treeStats.NNprav);
  scalar("Neizv", wb.treeStats.Neizv);
  scalar("innerCount", wb.treeStats.innerCount);
  scalar("innerNoLeaf", wb.treeStats.innerNoLeaf);
  scalar("kTRmax", wb.walk.kTRmax);
  scalar("kTstrob", wb.walk.kTstrob);
  scalar("ISAmb", wb.walk.ISAmb);
  scalar("i0", wb.ops.i0);
  scalar("i1", wb.ops.i1);
  scalar("Nmno", wb.ops.Nmno);
  scalar("intre", wb.treeWindow.settings.intre);
  scalar("Lintre", wb.treeStats.Lintre);
  scalar("OO", wb.treeWindow.settings.OO);
  data["evaluation"] = [this] {
    std::string out;
    for (const std::string& line : app_.wb.treeWindow.shown.evaluation)
      out += (out.empty() ? "" : "\n") + line;
    return out;
  };
  // Derived from rootNom on each call, so it can't go through scalar(), which needs a stored
  // field.
  data["rootLev"] = [this] { return num(rootLevel(app_.wb.settings.rootNom)); };
  data["viewRecords"] = [this] { return num(app_.wb.walk.viewRecords ? 1 : 0); };
  data["quietRun"] = [this] { return num(app_.wb.walk.quietRun ? 1 : 0); };
  data["nodeTexts"] = [this] { return num(app_.wb.treeWindow.settings.nodeTexts ? 1 : 0); };
  data["nodeCount"] = [&s] {
    std::ostringstream out;
    // Slots 15, 31 and so on end a line, which gives 16 counts a line.
    for (int h = 0; h < NBRANC; h++) out << s.nodeCount[h] << (h % 16 == 15 ? '\n' : ' ');
    return out.str();
  };
  // Non-empty node texts, one "slot: text" a line.
  data["nodeText"] = [&s] {
    std::string out;
    for (int h = 0; h < NBRANC; h++) {
      // A text may fill its 40 characters without a closing zero, so strnlen bounds the read.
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
      out += num(r.ikTR) + " " + num(r.nomTR[0]) + " " + num(r.nomTR[1]) + " " + num(r.nomTR[2]) +
             " " + num(r.nomTR[3]) + " " + num(r.iLev) + " " + num(r.velTR) + " " + num(r.Nrat) +
             " " + num(r.Up) + " " + num(r.Down0) + " " + num(r.Down1) + "\n";
    }
    return out;
  };
  data["puti"] = [&s] {
    std::string out;
    // dlput is clamped for the loop only: a negative length prints just the newline, and one above
    // kPathMax stops at the end of puti.
    for (int32_t k = 0; k < std::clamp(s.dlput, 0, kPathMax); k++)
      out += (k ? " " : "") + num(s.puti[k]);
    return out + "\n";
  };
  data["rowTemp"] = [this] {
    std::string out;
    // One digit a column without separators, starting at column 0; 12 would print as 2. colUsed
    // below starts at column 1.
    for (int32_t c = 0; c < app_.wb.dt.usedCols(); c++)
      out += static_cast<char>('0' + app_.wb.trees.rowTemp[c] % 10);
    return out + "\n";
  };
  data["colUsed"] = [this] {
    std::string out;
    for (int32_t c = 1; c < app_.wb.dt.usedCols(); c++)
      out += (c > 1 ? " " : "") + num(app_.wb.trees.colUsed[c]);
    return out + "\n";
  };
  // The GraphPnP points: right, wrong and unreached rows, one point a line.
  data["GraphPnP"] = [&s] {
    std::string out;
    for (int32_t p = 0; p < std::clamp(s.pointCount, 0, kChartPoints); p++)
      out +=
          num(s.pointsRight[p]) + " " + num(s.pointsWrong[p]) + " " + num(s.pointsNone[p]) + "\n";
    return out;
  };
}

}  // namespace wb::ui
