#include "ui/model/table/table_window.h"

#include "ui/model/application.h"

namespace wb::ui {

namespace {

std::vector<ControlSpec> tableControls() {
  std::vector<ControlSpec> rows;
  TablePanel::layout(rows);
  DecodePanel::layout(rows);
  AnalysisPanel::layout(rows);
  TablePanel::menuRows(rows);
  return rows;
}

}  // namespace

TableWindow::TableWindow(Application& app)
    : Window("table", "Bit table", 1100, 620, tableControls()),
      app_(app),
      commands_({app.wb.dt, app.wb.stats, app.wb.correlation, app.wb.decoding, app.wb.trees,
                 app.wb.settings},
                view_),
      table_(*this, app.wb.dt, view_, commands_),
      decode_(*this, view_, commands_),
      analysis_(*this, app.wb.correlation, view_, commands_) {
  for (const char* opener : {"Button23", "Button14", "Pok1401"})
    bind(opener, [this] { app_.tree.open(true); });
}

void TableWindow::FormShow() { commands_.open(); }

void TableWindow::show() {
  table_.show();
  decode_.show();
  analysis_.show();
}

void TableWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  const ColumnStats& s = app_.wb.stats;
  auto column = [this](auto values) {
    std::string out;
    for (int32_t c = 0; c < app_.wb.dt.usedCols(); c++) out += (c ? " " : "") + std::to_string(values(c));
    return out + "\n";
  };
  data["llVER"] = [&s, column] { return column([&s](int c) { return s.llVER[c]; }); };
  data["iVER"] = [&s, column] { return column([&s](int c) { return s.iVER[c]; }); };
  data["dVER"] = [&s, column] { return column([&s](int c) { return s.dVER[c]; }); };
  data["devVER"] = [&s, column] { return column([&s](int c) { return s.devVER[c]; }); };
  data["NNac"] = [this] { return std::to_string(view_.NNac); };
}

}  // namespace wb::ui
