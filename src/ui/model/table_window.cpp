#include "ui/model/table_window.h"

#include "bittable/table_files.h"
#include "core/text.h"
#include "ui/model/application.h"

namespace wb::ui {

namespace {

std::vector<ControlSpec> tableControls() {
  using K = ControlKind;
  return {
      {.name = "GroupLimits", .kind = K::Group, .caption = "RAZ NRA ", .geo = {8, 6, 180, 90}},
      {.name = "RazmaCaption", .kind = K::Label, .caption = "RAZMA=", .parent = "GroupLimits",
       .geo = {10, 20, 70, 18}, .buddy = "LabelRazma"},
      {.name = "LabelRazma", .kind = K::Label, .caption = "13", .parent = "GroupLimits",
       .geo = {90, 20, 70, 18}},
      {.name = "NramaxCaption", .kind = K::Label, .caption = "NRAMAX=", .parent = "GroupLimits",
       .geo = {10, 42, 70, 18}, .buddy = "LabelNramax"},
      {.name = "LabelNramax", .kind = K::Label, .caption = "2048", .parent = "GroupLimits",
       .geo = {90, 42, 70, 18}},
      {.name = "NbrancCaption", .kind = K::Label, .caption = "NBRANC=", .parent = "GroupLimits",
       .geo = {10, 64, 70, 18}, .buddy = "LabelNbranc"},
      {.name = "LabelNbranc", .kind = K::Label, .caption = "1024", .parent = "GroupLimits",
       .geo = {90, 64, 70, 18}},

      {.name = "BitsCaption", .kind = K::Label, .caption = "Число бит", .geo = {200, 8, 80, 18}},
      {.name = "RazzCaption", .kind = K::Label, .caption = "RAZz=", .geo = {200, 30, 50, 18},
       .buddy = "Edit1"},
      {.name = "Edit1", .kind = K::Edit, .caption = "0", .geo = {252, 28, 60, 22}},
      {.name = "NraCaption", .kind = K::Label, .caption = "nra=", .geo = {200, 58, 50, 18},
       .buddy = "Edit2"},
      {.name = "Edit2", .kind = K::Edit, .caption = "0", .geo = {252, 56, 60, 22}},
      {.name = "Button20", .kind = K::Button, .caption = "*2", .geo = {318, 56, 40, 24}},
      {.name = "Button21", .kind = K::Button, .caption = "/2", .geo = {362, 56, 40, 24}},
      {.name = "Button2", .kind = K::Button, .caption = "nra = 0", .geo = {406, 56, 70, 24}},
      {.name = "NNacCaption", .kind = K::Label, .caption = "NNac=", .geo = {200, 86, 50, 18},
       .buddy = "Edit12"},
      {.name = "Edit12", .kind = K::Edit, .caption = "1", .geo = {252, 84, 60, 22}},
      {.name = "Button3", .kind = K::Button, .caption = "пок dt0n  3", .geo = {318, 84, 100, 24}},
      {.name = "Button10", .kind = K::Button, .caption = "Вер. опред 10", .geo = {422, 84, 110, 24},
       .visible = false},
      {.name = "Button23", .kind = K::Button, .caption = "FORM 3", .geo = {790, 8, 100, 28}},
      {.name = "Button14", .kind = K::Button, .caption = "Пок. 14", .geo = {790, 40, 100, 28},
       .visible = false},

      {.name = "ListBox1", .kind = K::ListBox, .geo = {8, 112, 300, 480}},
      {.name = "Edit3Caption", .kind = K::Label, .caption = "lVER(i)", .geo = {320, 114, 120, 18},
       .buddy = "Edit3"},
      {.name = "Edit3", .kind = K::Edit, .geo = {320, 132, 570, 22}},
      {.name = "Edit10Caption", .kind = K::Label, .caption = "1000*dVER9i)",
       .geo = {320, 160, 120, 18}, .buddy = "Edit10"},
      {.name = "Edit10", .kind = K::Edit, .geo = {320, 178, 570, 22}},
      {.name = "Edit11Caption", .kind = K::Label, .caption = "llVER(i)", .geo = {320, 206, 120, 18},
       .buddy = "Edit11"},
      {.name = "Edit11", .kind = K::Edit, .geo = {320, 224, 570, 22}},

      {.name = "File1", .kind = K::Menu, .caption = "File"},
      {.name = "WrDT1", .kind = K::MenuItem, .caption = "Wr DT", .parent = "File1"},
      {.name = "ReDT1", .kind = K::MenuItem, .caption = "Re DT", .parent = "File1"},
      {.name = "Pok1", .kind = K::Menu, .caption = "Pok."},
      {.name = "Pokdt0n31", .kind = K::MenuItem, .caption = "Pok. dt0n (3)", .parent = "Pok1"},
      {.name = "Veropred1", .kind = K::MenuItem, .caption = "Ver. opred.", .parent = "Pok1"},
      {.name = "Pok1401", .kind = K::MenuItem, .caption = "Pok. (140", .parent = "Pok1"},
  };
}

}  // namespace

TableWindow::TableWindow(Application& app)
    : Window("table", "Bit table", 900, 600, tableControls()), app_(app) {
  BitTable& dt = app_.wb.dt;
  on("Edit1", [this, &dt] {
    int32_t typed = atol32((*this)["Edit1"].text());
    int32_t bits = setBitCount(dt, typed);
    if (bits != typed) showNumber("Edit1", bits);
  });
  on("Edit2", [this, &dt] {
    int32_t typed = atol32((*this)["Edit2"].text());
    int32_t rows = setRowCount(dt, typed);
    if (rows != typed) showNumber("Edit2", rows);
  });
  on("Edit12", [this] { NNac = atol32((*this)["Edit12"].text()); });
  on("Button20", [this, &dt] { showNumber("Edit2", doubleRows(dt)); });
  on("Button21", [this, &dt] { showNumber("Edit2", halveRows(dt)); });
  on("Button2", [this, &dt] {
    std::vector<std::string> lines = (*this)["ListBox1"].lines();
    clearRows(dt, NNac, lines, app_.wb.stats);
    (*this)["ListBox1"].setLines(std::move(lines));
    showNumber("Edit2", 0);
  });
  on("Button3", [this] { Button3Click(); });
  on("Pokdt0n31", [this] { Button3Click(); });
  on("Button10", [this] { Button10Click(); });
  on("Veropred1", [this] {
    Button10Click();
    Button3Click();
  });
  on("WrDT1", [&dt] { saveTable(dt); });
  on("ReDT1", [this, &dt] {
    loadTable(dt);
    showNumber("Edit1", dt.RAZz - 1);
    showNumber("Edit2", dt.nra);
  });
  auto openTree = [this] { app_.tree.open(true); };
  on("Button23", openTree);
  on("Button14", openTree);
  on("Pok1401", openTree);
}

void TableWindow::showNumber(const char* field, int32_t value) {
  (*this)[field].setText(std::to_string(value));
}

void TableWindow::Button3Click() {
  std::vector<std::string> lines = (*this)["ListBox1"].lines();
  listTable(app_.wb.dt, NNac, lines, app_.wb.stats);
  (*this)["ListBox1"].setLines(std::move(lines));
}

void TableWindow::Button10Click() {
  StatsTexts texts = showColumnStats(app_.wb.dt, app_.wb.stats, NNac);
  (*this)["Edit3"].setText(texts.edit3);
  (*this)["Edit10"].setText(texts.edit10);
  (*this)["Edit11"].setText(texts.edit11);
}

void TableWindow::FormShow() {
  (*this)["LabelRazma"].setCaption(std::to_string(BitTable::RAZMAX));
  (*this)["LabelNramax"].setCaption(std::to_string(BitTable::NRAMA));
  (*this)["LabelNbranc"].setCaption(std::to_string(NBRANC));
  showNumber("Edit1", app_.wb.dt.RAZz - 1);
  showNumber("Edit2", app_.wb.dt.nra);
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
  data["NNac"] = [this] { return std::to_string(NNac); };
}

}  // namespace wb::ui
