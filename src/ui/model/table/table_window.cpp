/*
 * Assembles the bit-table window from six panels and the command objects they are given, all
 * working on the state in app.wb. The panels first contribute the specifications of their
 * controls, the base Window receives these, and the panels are then constructed on the window.
 * Afterwards show() lets each panel refresh itself from the shared state, while registerData()
 * offers parts of that state as named texts.
 */
#include "ui/model/table/table_window.h"

#include "bittable/tree_agreement.h"
#include "ui/model/application.h"
#include "ui/model/table/table_tips.h"

namespace wb::ui {

namespace {

// Runs while the base class is being initialised, before any member panel exists, so it can rely
// only on static functions of the panels. The panels add to one shared vector in call order.
// DecodePanel has no menu rows and therefore appears once.
std::vector<ControlSpec> tableControls() {
  std::vector<ControlSpec> rows;
  TablePanel::layout(rows);
  DecodePanel::layout(rows);
  AnalysisPanel::layout(rows);
  RegistersPanel::layout(rows);
  StockTablePanel::layout(rows);
  ProposalPanel::layout(rows);
  TablePanel::menuRows(rows);
  AnalysisPanel::menuRows(rows);
  RegistersPanel::menuRows(rows);
  StockTablePanel::menuRows(rows);
  return rows;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here, so
// keep the command objects declared ahead of the panels that receive them. The board's view is
// read during construction and must be ready by then. The link handlers hold app by reference, so
// app must outlive the window.
TableWindow::TableWindow(Application& app)
    : Window("table", "Bit table", 1290, 620, tableControls()),
      app_(app),
      commands_({app.wb.dt, app.wb.stats, app.wb.correlation, app.wb.decoding, app.wb.trees,
                 app.wb.settings, app.wb.registers, app.wb.tableWindow}),
      registers_({app.wb.registers, app.wb.dt, app.wb.trees.treein, app.wb.stats, app.wb.rng,
                  app.wb.messages, app.wb.tableWindow}),
      proposal_({app.wb.correlation, app.wb.dt, app.wb.stats, app.wb.stock, app.wb.proposal,
                 app.board.view().highlightPoints, app.wb.tableWindow.shown}),
      stock_({app.wb.dt, app.wb.stats, app.wb.correlation, app.wb.stockTable, app.wb.tableWindow}),
      table_(*this, app.wb.dt, app.wb.tableWindow, commands_),
      decode_(*this, app.wb.tableWindow.shown, commands_),
      analysis_(*this, app.wb.correlation, app.wb.tableWindow, app.wb.settings, commands_),
      registersPanel_(*this, app.wb.tableWindow, registers_),
      stockPanel_(*this, app.wb.stockTable, app.wb.tableWindow.shown, stock_),
      proposalPanel_(*this, app.wb.proposal, proposal_),
      links_(*this, {{"Button23", [&app] { app.showTree(); }},
                     {"Button14", [&app] { app.showTree(); }},
                     {"Pok1401", [&app] { app.showTree(); }},
                     {"test2", [&app] { app.showFullTemplate(); }}}) {
  setTips(tableTips());
}

void TableWindow::FormShow() { commands_.open(); }

// A panel added to the window needs a call here as well as its rows in tableControls().
void TableWindow::show() {
  table_.show();
  decode_.show();
  analysis_.show();
  registersPanel_.show();
  stockPanel_.show();
  proposalPanel_.show();
}

// Stores functions, not values: each text is made when its entry is called and shows the state of
// that moment. The functions refer to this window and to app_.wb, so the map must not be used
// after either is gone.
void TableWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  // Since s is itself a reference, capturing it with [&s] reaches the object in app_.wb and stays
  // valid after this function returns; a local copy would not.
  const ColumnStats& s = app_.wb.stats;
  // Values 5, 0 and 7 in three used columns give "5 0 7" and a newline; no used columns give the
  // newline alone. The entries below capture this lambda by value because it is a local.
  auto column = [this](auto values) {
    std::string out;
    for (int32_t c = 0; c < app_.wb.dt.usedCols(); c++)
      out += (c ? " " : "") + std::to_string(values(c));
    return out + "\n";
  };
  data["llVER"] = [&s, column] { return column([&s](int c) { return s.llVER[c]; }); };
  data["iVER"] = [&s, column] { return column([&s](int c) { return s.iVER[c]; }); };
  data["dVER"] = [&s, column] { return column([&s](int c) { return s.dVER[c]; }); };
  data["devVER"] = [&s, column] { return column([&s](int c) { return s.devVER[c]; }); };
  data["NNac"] = [this] { return std::to_string(app_.wb.tableWindow.settings.NNac); };
  const RegisterState& rs = app_.wb.registers;
  data["regProb"] = [this, &rs, column] { return column([&rs](int c) { return rs.regProb[c]; }); };
  data["regThreshold"] = [&rs, column] {
    return column([&rs](int c) { return rs.regThreshold[c]; });
  };
  data["randomRegister"] = [&rs, column] {
    return column([&rs](int c) { return static_cast<int>(rs.randomRegister[c]); });
  };
  data["lo"] = [&rs] { return std::to_string(rs.lo); };
  data["hi"] = [&rs] { return std::to_string(rs.hi); };
  const StockTableSettings& st = app_.wb.stockTable;
  data["NtpNAC"] = [&st] { return std::to_string(st.NtpNAC); };
  data["NtpCON"] = [&st] { return std::to_string(st.NtpCON); };
  data["NNN0"] = [&st] { return std::to_string(st.NNN0); };
  data["NNN1"] = [&st] { return std::to_string(st.NNN1); };
  const ProposalState& pr = app_.wb.proposal;
  data["candidateScore"] = [&pr] {
    std::string out;
    // Only the first pr.scored entries are written, one per line; with none scored the text is
    // empty.
    for (int32_t k = 0; k < pr.scored; k++) out += realText(pr.candidateScore[k]) + "\n";
    return out;
  };
  // How many rows the decoded tree answers as the tree that classified them.
  data["treeAgreement"] = [this] {
    return std::to_string(rowsAnsweredAlike(app_.wb.dt, app_.wb.trees.tree, app_.wb.trees.treein));
  };
  data["baseScore"] = [&pr] { return realText(pr.baseScore); };
  data["bestCandidates"] = [&pr] {
    return std::to_string(pr.best[0]) + " " + std::to_string(pr.best[1]) + " " +
           std::to_string(pr.best[2]);
  };
}

}  // namespace wb::ui
