#pragma once
#include <functional>
#include <map>
#include <string>

#include "core/chart.h"
#include "ui/model/window.h"

namespace wb::ui {

class Application;

// The bit-table window: sizes, lists, saves and analyses the bit table.
class TableWindow : public Window {
 public:
  explicit TableWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);
  void FormShow() override;

  int32_t NNac = 1;  // first feature column of the listing

  // "пок dt0n  3": the listing and the column statistics.
  void Button3Click();
  // "Вер. опред 10": the statistics texts.
  void Button10Click();
  // "Расшифровать 22": ranks the columns, shows the scores and the best column.
  void Button22Click();

 private:
  void showNvih(int ranks);  // the labels of the best `ranks` columns
  void showChart(const ChartSeries& series);
  Application& app_;
};

}  // namespace wb::ui
