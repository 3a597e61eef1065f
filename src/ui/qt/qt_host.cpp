#include "ui/qt/qt_host.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "ui/model/runner.h"
#include "ui/qt/chart_axes.h"
#include "ui/qt/lines_view.h"
#include "ui/qt/markdown_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/text_fit.h"
#include "ui/qt/window_place.h"

namespace wb::ui {

namespace {

// The width QStatusBar gives a message: from 6 px to the first visible permanent widget
// (less 2 px) or the size grip, at most to 12 px short of the bar's right end.
int messageRoom(const QStatusBar* bar) {
  int right = bar->width() - 12;
  for (const QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisible()) continue;
    if (qobject_cast<const QSizeGrip*>(w))
      right = std::min(right, w->x());
    else
      right = std::min(right, w->x() - 2);
  }
  return std::max(right - 6, 0);
}

// Shows a raster canvas and passes mouse input to the window's form handlers.
class CanvasWidget : public QWidget {
 public:
  CanvasWidget(QWidget* parent, RasterCanvas& canvas, std::function<void(QMouseEvent*, bool)> mouse,
               std::function<void()> beforePaint = {})
      : QWidget(parent),
        canvas_(canvas),
        mouse_(std::move(mouse)),
        beforePaint_(std::move(beforePaint)) {
    setMouseTracking(static_cast<bool>(mouse_));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // This has to run before the revision check below: a pending picture drawn now can raise the
    // canvas revision, and the same paint must already show it.
    if (beforePaint_) beforePaint_();
    // The pixels are converted once per drawing: a repaint of a part of the widget (a
    // label over it, a window moved across it) draws from the image already made.
    if (image_.isNull() || imageRevision_ != canvas_.revision()) {
      // The image is allocated again only when the canvas changes size; otherwise its memory is
      // reused and overwritten.
      if (image_.width() != canvas_.width() || image_.height() != canvas_.height())
        image_ = QImage(canvas_.width(), canvas_.height(), QImage::Format_RGB32);
      const Color* px = canvas_.pixels().data();
      const int w = canvas_.width();
      for (int y = 0; y < canvas_.height(); y++) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const Color* row = px + static_cast<size_t>(y) * w;
        // RGB32 wants the top byte set to FF, so 0x00102030 is stored as 0xFF102030. The lower
        // three bytes are copied in the order the canvas has them.
        for (int x = 0; x < w; x++) line[x] = 0xFF000000u | row[x];
      }
      imageRevision_ = canvas_.revision();
    }
    QPainter painter(this);
    // Image and widget share one origin at scale 1, so the same rectangle serves as target and
    // source. The intersection keeps the source inside the image.
    const QRect area = event->rect() & image_.rect();
    painter.drawImage(area.topLeft(), image_, area);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (mouse_) mouse_(e, true);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (mouse_) mouse_(e, false);
  }

 public:
  // What leaving the widget does: the board takes its hover outline off.
  void setLeave(std::function<void()> leave) { leave_ = std::move(leave); }

 protected:
  void leaveEvent(QEvent*) override {
    if (leave_) leave_();
  }

 private:
  std::function<void()> leave_;
  // Borrowed from the control, so the control has to live as long as this widget.
  RasterCanvas& canvas_;
  std::function<void(QMouseEvent*, bool)> mouse_;
  std::function<void()> beforePaint_;  // draws a picture the model left for the screen
  QImage image_;
  uint64_t imageRevision_ = 0;  // the canvas revision image_ shows
};

// Lets the window manager's answers arrive for `ms` milliseconds; a person's input waits.
void processEventsFor(int ms) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

// A label whose words stand one per pitch pixels, each centred on its place.
class SpacedLabel : public QLabel {
 public:
  SpacedLabel(QWidget* parent, int pitch) : QLabel(parent), pitch_(pitch) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList words = text().split(' ', Qt::SkipEmptyParts);
    const bool down = height() > width();
    const QFontMetrics fm(font());
    for (int k = 0; k < words.size(); k++) {
      const int centre = pitch_ / 2 + k * pitch_;
      const QRect place = down ? QRect(0, centre - fm.height() / 2, width(), fm.height())
                               : QRect(centre - pitch_ / 2, 0, pitch_, height());
      painter.drawText(place, Qt::AlignCenter, words[k]);
    }
  }

 private:
  int pitch_;
};

}  // namespace

// The order matters: build parents the widgets to client_, sync needs the entries build makes, and
// the fit needs the finished bars. The window is not visible yet, so sync is told to bring all
// controls, not just the timers. The scroll area takes ownership of client_.
QtWindow::QtWindow(QtHost& host, Window& model) : host_(host), model_(model) {
  setWindowTitle(q(model.caption()));
  client_ = new QWidget;
  client_->setFixedSize(model.clientWidth(), model.clientHeight());
  // The client area scrolls where the screen is smaller than the window's controls.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(client_);
  setCentralWidget(scroll);
  build();
  sync(true);
  fitToScreen();
}

QSize QtWindow::wantedSize(QSize room) {
  // The menu and status bars as the window's layout places them.
  // (Measured, not asked for: asking for a bar would add one to a window without it.)
  resize(client_->size() + QSize(0, 100));
  layout()->activate();
  QSize want = client_->size() + (size() - centralWidget()->size());
  if (want.width() > room.width())
    want.setHeight(want.height() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  if (want.height() > room.height())
    want.setWidth(want.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  return want;
}

QMargins QtWindow::frameNow() const {
  const QRect f = frameGeometry(), g = geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

QMargins QtWindow::awaitFrame() {
  // Under X11 the window manager tells its frame only after the window is mapped.
  if (QGuiApplication::platformName() != "xcb") return frameNow();
  QElapsedTimer waited;
  waited.start();
  while (frameNow().isNull() && waited.elapsed() < 500)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  return frameNow().isNull() ? kGuessedFrame : frameNow();
}

void QtWindow::placeOnScreen(int step) {
  const QRect area = screen()->availableGeometry();
  for (int attempt = 0; attempt < 2; attempt++) {
    const QMargins frame = awaitFrame();
    setGeometry(placeWindow(area, frame, wantedSize(roomInside(area, frame)), step));
    if (QGuiApplication::platformName() != "xcb") return;
    // The window manager may place the window on its own once more: look again.
    processEventsFor(60);
    if (area.contains(frameGeometry())) return;
  }
}

void QtWindow::fitToScreen() {
  const QRect area = screen()->availableGeometry();
  const QMargins frame = frameNow().isNull() ? kGuessedFrame : frameNow();
  const QSize room = roomInside(area, frame);
  resize(wantedSize(room).boundedTo(room));
}

void QtWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  refitStatus();
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == statusBar() && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                 event->type() == QEvent::LayoutRequest))
    refitStatus();
  return QMainWindow::eventFilter(watched, event);
}

void QtWindow::refitStatus() {
  if (longWork_) return;  // the bar shows the work's progress until it ends
  for (Entry& e : entries_)
    if (e.control->kind() == ControlKind::StatusBar) apply(e);
}

// Knows just the groups built so far, so a group has to stand before its children in the control
// table. A name not found puts the widget straight into the client area.
QWidget* QtWindow::parentFor(const ControlSpec& spec) {
  auto it = containers_.find(spec.parent);
  return it == containers_.end() ? client_ : it->second;
}

void QtWindow::build() {
  for (const auto& owned : model_.controls()) {
    Control* c = owned.get();
    const ControlSpec& s = c->spec();
    Entry e;
    e.control = c;
    switch (s.kind) {
      case ControlKind::Menu: {
        QMenu* menu = nullptr;
        auto parent = menus_.find(s.parent);
        if (parent != menus_.end()) {
          menu = parent->second->addMenu(q(s.caption));
        } else {
          menu = menuBar()->addMenu(q(s.caption));
        }
        menu->setToolTipsVisible(true);
        menus_[s.name] = menu;
        e.action = menu->menuAction();
        break;
      }
      case ControlKind::MenuItem: {
        auto parent = menus_.find(s.parent);
        QMenu* menu = parent != menus_.end() ? parent->second : menuBar()->addMenu(q(s.parent));
        QAction* a = menu->addAction(q(s.caption));
        if (!s.shortcut.empty()) a->setShortcut(QKeySequence(q(s.shortcut)));
        connect(a, &QAction::triggered, this,
                [this, c] { host_.run([this, c] { model_.press(*c); }); });
        e.action = a;
        break;
      }
      case ControlKind::Button: {
        auto* b = new QPushButton(q(s.caption), parentFor(s));
        connect(b, &QPushButton::clicked, this,
                [this, c] { host_.run([this, c] { model_.press(*c); }); });
        e.widget = b;
        break;
      }
      case ControlKind::Edit: {
        auto* ed = new QLineEdit(parentFor(s));
        connect(ed, &QLineEdit::textEdited, this, [this, c](const QString& text) {
          host_.run([this, c, text] { model_.type(*c, text.toStdString()); });
        });
        e.widget = ed;
        break;
      }
      case ControlKind::Label: {
        auto* l =
            s.wordPitch > 0 ? new SpacedLabel(parentFor(s), s.wordPitch) : new QLabel(parentFor(s));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (s.color != colors::black || s.bold)
          l->setStyleSheet(QString("color:%1;%2")
                               .arg(qcolor(s.color).name(), s.bold ? "font-weight:bold;" : ""));
        e.widget = l;
        break;
      }
      case ControlKind::ListBox:
      case ControlKind::RichList:
        e.widget = makeLinesView(parentFor(s), e.lines, *c);
        break;
      case ControlKind::Document:
        e.widget = makeMarkdownView(parentFor(s));
        break;
      case ControlKind::RadioGroup: {
        auto* g = new QGroupBox(q(s.caption), parentFor(s));
        auto* layout = new QVBoxLayout(g);
        layout->setContentsMargins(6, 2, 6, 2);
        layout->setSpacing(0);
        auto* buttons = new QButtonGroup(g);
        for (size_t i = 0; i < s.items.size(); i++) {
          auto* rb = new QRadioButton(q(s.items[i]), g);
          if (const std::string name = model_.itemName(*c, static_cast<int>(i)); !name.empty())
            rb->setAccessibleName(q(name));
          buttons->addButton(rb, static_cast<int>(i));
          layout->addWidget(rb);
        }
        g->setGeometry(s.geo.x, s.geo.y, s.geo.w, s.geo.h);
        layout->activate();
        // An item named apart from its caption has a tooltip of its own; the others show
        // the group's.
        const auto radios = g->findChildren<QRadioButton*>();
        for (int i = 0; i < radios.size(); i++)
          showFitted(radios[i], radios[i]->text(),
                     model_.itemName(*c, i).empty() ? QString() : q(model_.itemTip(*c, i)));
        connect(buttons, &QButtonGroup::idClicked, this,
                [this, c](int id) { host_.run([this, c, id] { model_.choose(*c, id); }); });
        e.widget = g;
        break;
      }
      case ControlKind::UpDown: {
        auto* sp = new QSpinBox(parentFor(s));
        connect(sp, &QSpinBox::valueChanged, this, [this, c](int v) {
          if (v == c->index()) return;
          host_.run([this, c, v] { model_.setPosition(*c, v); });
        });
        e.widget = sp;
        break;
      }
      case ControlKind::CheckBox: {
        auto* cb = new QCheckBox(q(s.caption), parentFor(s));
        connect(cb, &QCheckBox::clicked, this,
                [this, c] { host_.run([this, c] { model_.press(*c); }); });
        e.widget = cb;
        break;
      }
      case ControlKind::Group: {
        if (auto* tabs = qobject_cast<QTabWidget*>(parentFor(s)); tabs && !s.parent.empty()) {
          // A page of tabs: the tab widget places it and shows it when its tab is chosen.
          auto* page = new QWidget;
          page->setObjectName(q(s.name));
          const std::vector<std::string>& captions = model_[s.parent].items();
          const size_t k = static_cast<size_t>(tabs->count());
          tabs->addTab(page, k < captions.size() ? q(captions[k]) : QString());
          containers_[s.name] = page;
          break;
        }
        QWidget* g = s.caption.empty() ? new QWidget(parentFor(s))
                                       : new QGroupBox(q(s.caption), parentFor(s));
        containers_[s.name] = g;
        e.widget = g;
        break;
      }
      case ControlKind::Pages: {
        auto* tabs = new QTabWidget(parentFor(s));
        connect(tabs, &QTabWidget::currentChanged, this, [this, c](int index) {
          if (index < 0 || index == c->index()) return;
          host_.run([this, c, index] { model_.choose(*c, index); });
        });
        containers_[s.name] = tabs;
        e.widget = tabs;
        break;
      }
      case ControlKind::StatusBar: {
        // The bar lays out its size grip and "Stop" button in its own resize: the
        // message's room is known only then.
        statusBar()->installEventFilter(this);
        break;
      }
      case ControlKind::Chart: {
        auto* view = new QChartView(parentFor(s));
        view->chart()->legend()->hide();
        view->chart()->setMargins(QMargins(2, 2, 2, 2));
        view->setRenderHint(QPainter::Antialiasing);
        e.widget = view;
        break;
      }
      case ControlKind::Canvas:
      case ControlKind::Picture: {
        std::function<void(QMouseEvent*, bool)> mouse;
        if (s.kind == ControlKind::Canvas) {
          mouse = [this](QMouseEvent* ev, bool down) {
            int x = static_cast<int>(ev->position().x()), y = static_cast<int>(ev->position().y());
            if (down) {
              MouseButton b =
                  ev->button() == Qt::RightButton ? MouseButton::Right : MouseButton::Left;
              host_.run([this, x, y, b] { model_.mouseDown(x, y, b); });
            } else {
              host_.run([this, x, y] { model_.mouseMove(x, y); });
            }
          };
        }
        std::function<void()> beforePaint;
        if (s.kind == ControlKind::Canvas) beforePaint = [this] { model_.paintPending(); };
        auto* canvasWidget = new CanvasWidget(parentFor(s), *c->canvas(), mouse, beforePaint);
        if (s.kind == ControlKind::Canvas)
          canvasWidget->setLeave([this] { host_.run([this] { model_.mouseMove(-1, -1); }); });
        e.widget = canvasWidget;
        if (s.kind == ControlKind::Canvas) e.widget->lower();
        break;
      }
      case ControlKind::Timer: {
        e.timer = new QTimer(this);
        connect(e.timer, &QTimer::timeout, this, [this, c] {
          // A tick that falls inside another command (a message box's own event
          // loop) is dropped: ticks never overlap a running command.
          // While a script runs, its steps alone tick the timers.
          if (host_.busy() || host_.scripted()) return;
          host_.run([this, c] { model_.tick(*c); });
        });
        break;
      }
    }
    const QString help = q(model_.tip(s.name));
    if (e.widget) {
      e.widget->setObjectName(q(s.name));
      e.widget->setGeometry(s.geo.x, s.geo.y, s.geo.w, s.geo.h);
      // The tabs of pages carry their tip; the pages' own controls carry theirs.
      if (auto* tabs = qobject_cast<QTabWidget*>(e.widget))
        tabs->tabBar()->setToolTip(help);
      else
        e.widget->setToolTip(help);
      if (s.kind == ControlKind::CheckBox || s.kind == ControlKind::RadioGroup ||
          (s.kind == ControlKind::Group && !s.caption.empty()))
        showFitted(e.widget, q(s.caption), help);
    }
    if (e.action) {
      e.action->setObjectName(q(s.name));
      e.action->setToolTip(help.isEmpty() ? q(s.caption) : help);
    }
    entries_.push_back(e);
  }
}

void QtWindow::apply(Entry& e) {
  Control& c = *e.control;
  const ControlSpec& s = c.spec();
  switch (s.kind) {
    case ControlKind::Menu:
      e.action->setVisible(c.visible());
      break;
    case ControlKind::MenuItem:
      e.action->setText(q(c.text()));
      e.action->setCheckable(s.autoCheck || c.checked());
      e.action->setChecked(c.checked());
      e.action->setVisible(c.visible());
      e.action->setEnabled(c.enabled());
      break;
    case ControlKind::Button:
    case ControlKind::Label: {
      if (s.wordPitch > 0) {  // spaced words are placed, not fitted
        static_cast<QLabel*>(e.widget)->setText(q(c.text()));
        break;
      }
      // Only a changed text is laid out again: fitting measures the text.
      if (const QString t = q(c.text()); e.textShown != t) {
        showFitted(e.widget, t, q(model_.tip(s.name)));
        e.textShown = t;
      }
      break;
    }
    case ControlKind::Edit: {
      auto* ed = static_cast<QLineEdit*>(e.widget);
      const QString t = q(c.text());
      if (e.textShown == t) break;
      e.textShown = t;
      if (ed->text() != t) ed->setText(t);
      // A value wider than the field is shown whole in the tooltip.
      const QString help = q(model_.tip(s.name));
      const bool wide = ed->fontMetrics().horizontalAdvance(ed->text()) > ed->width() - 8;
      ed->setToolTip(wide ? (help.isEmpty() ? ed->text() : ed->text() + "\n" + help) : help);
      break;
    }
    case ControlKind::ListBox:
    case ControlKind::RichList: {
      const bool changed = e.lines->refresh();
      // A log (rich list) follows its last line, as a text window scrolled to its end.
      if (changed && s.kind == ControlKind::RichList)
        static_cast<QListView*>(e.widget)->scrollToBottom();
      break;
    }
    case ControlKind::Document: {
      QString markdown;
      for (const std::string& line : c.lines()) markdown += q(line) + '\n';
      if (e.textShown != markdown) showMarkdown(static_cast<QTextBrowser*>(e.widget), markdown);
      e.textShown = markdown;
      break;
    }
    case ControlKind::RadioGroup: {
      const auto buttons = e.widget->findChildren<QRadioButton*>();
      for (int i = 0; i < buttons.size(); i++) {
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(i == c.index());
        buttons[i]->setAutoExclusive(true);
      }
      break;
    }
    case ControlKind::UpDown: {
      auto* sp = static_cast<QSpinBox*>(e.widget);
      QSignalBlocker block(sp);
      sp->setRange(c.min(), c.max());
      sp->setValue(c.index());
      break;
    }
    case ControlKind::CheckBox:
      static_cast<QCheckBox*>(e.widget)->setChecked(c.checked());
      break;
    case ControlKind::Pages: {
      auto* tabs = static_cast<QTabWidget*>(e.widget);
      QSignalBlocker block(tabs);
      if (c.index() >= 0 && c.index() < tabs->count()) tabs->setCurrentIndex(c.index());
      break;
    }
    case ControlKind::StatusBar: {
      // Long texts are elided to the window's width; the tooltip holds the whole text.
      const QString text = q(c.text());
      // Progress of long work writes the bar directly, so what it shows is compared too.
      const int room = messageRoom(statusBar());
      if (e.textShown == text && statusBar()->currentMessage() == e.statusShown &&
          e.statusRoom == room)
        break;
      e.textShown = text;
      e.statusRoom = room;
      const QString shown = statusBar()->fontMetrics().elidedText(text, Qt::ElideRight, room);
      statusBar()->showMessage(shown);
      e.statusShown = shown;
      statusBar()->setToolTip(shown == text ? QString() : text);
      break;
    }
    case ControlKind::Chart: {
      // A chart is rebuilt only when its series changed (not for a show or hide).
      auto same = [](const ChartSeries& x, const ChartSeries& y) {
        return x.kind == y.kind && x.values == y.values && x.colors == y.colors;
      };
      bool unchanged = e.chartBuilt && e.seriesShown.size() == c.series().size();
      for (size_t i = 0; unchanged && i < c.series().size(); i++)
        unchanged = same(e.seriesShown[i], c.series()[i]);
      if (unchanged) break;
      e.seriesShown = c.series();
      e.chartBuilt = true;
      QChart* chart = static_cast<QChartView*>(e.widget)->chart();
      chart->removeAllSeries();
      // A removed axis goes back to its caller (Qt does not delete it): delete it here,
      // or every refresh would leave its two axes behind.
      for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
      }
      for (const ChartSeries& series : c.series()) {
        if (series.kind == ChartSeries::Kind::Bar) {
          auto* set = new QBarSet("");
          for (double v : series.values) *set << v;
          if (!series.colors.empty()) set->setColor(qcolor(series.colors.front()));
          auto* bars = new QBarSeries();
          bars->append(set);
          bars->setBarWidth(0.9);
          chart->addSeries(bars);
        } else {
          auto* line = new QLineSeries();
          for (size_t i = 0; i < series.values.size(); i++)
            line->append(static_cast<qreal>(i), series.values[i]);
          if (!series.colors.empty()) line->setColor(qcolor(series.colors.front()));
          chart->addSeries(line);
        }
      }
      fitChartAxes(chart, c.series(), e.widget->size());
      break;
    }
    case ControlKind::Timer:
      if (c.timerOn()) {
        if (!e.timer->isActive() || e.timer->interval() != c.interval())
          e.timer->start(c.interval());
      } else {
        e.timer->stop();
      }
      break;
    default:
      break;
  }
  if (e.widget) {
    if (e.widget->isVisibleTo(e.widget->parentWidget()) != c.visible())
      e.widget->setVisible(c.visible());
    if (e.widget->isEnabledTo(e.widget->parentWidget()) != c.enabled())
      e.widget->setEnabled(c.enabled());
  }
}

void QtWindow::sync(bool hidden) {
  const bool timersOnly = !hidden && !isVisible();
  for (Entry& e : entries_) {
    // A skipped entry keeps its old seen value, so the next full sync still finds it changed.
    if (timersOnly && !e.timer) continue;
    if (e.control->revision() != e.seen) {
      e.seen = e.control->revision();
      apply(e);
    }
    if (RasterCanvas* canvas = e.control->canvas()) {
      // A canvas has its own revision, apart from the control's. update() merely queues a paint; a
      // picture still pending in the model gets drawn in that paint, by the widget's beforePaint.
      if (canvas->revision() != e.canvasSeen || model_.picturePending()) {
        e.canvasSeen = canvas->revision();
        e.widget->update();
      }
    }
  }
}

// close() calls closeEvent before it returns, so the flag is set for exactly that call and keeps
// the model's close from running a second time.
void QtWindow::hideFromModel() {
  closingFromModel_ = true;
  close();
  closingFromModel_ = false;
}

void QtWindow::closeEvent(QCloseEvent* event) {
  if (host_.longWorkRunning()) {  // the command still runs: Stop it first
    event->ignore();
    return;
  }
  // The model's close runs when the close began at the Qt window and the model still counts the
  // window as shown. Accepting the event hides the QtWindow without deleting it: its slot owns it
  // and can show it again.
  if (!closingFromModel_ && model_.shown()) {
    host_.run([this] { model_.close(); });
  }
  event->accept();
}

// Records the windows without building widgets. The timers are listed so that syncAll can notice
// one starting in a window not built yet. The slot order also sets how far windowShown steps each
// window from the corner.
void QtHost::attach(Application& app) {
  for (Window* w : app.windows()) {
    Slot slot;
    slot.model = w;
    for (const auto& c : w->controls())
      if (c->kind() == ControlKind::Timer) slot.timers.push_back(c.get());
    windows_.push_back(std::move(slot));
  }
}

// k must be a valid slot; callers compare it with windows_.size() first. The QtWindow constructor
// syncs all controls, so a new window is up to date when it is returned.
QtWindow& QtHost::built(size_t k) {
  Slot& slot = windows_[k];
  if (!slot.window) {
    slot.window = std::make_unique<QtWindow>(*this, *slot.model);
    if (longWork_) slot.window->beginLongWork({});  // input stays held off in it too
  }
  return *slot.window;
}

size_t QtHost::slotOf(const Window& w) const {
  size_t k = 0;
  while (k < windows_.size() && windows_[k].model != &w) k++;
  return k;
}

size_t QtHost::slotOf(const std::string& id) const {
  size_t k = 0;
  while (k < windows_.size() && windows_[k].model->id() != id) k++;
  return k;
}

// Only the outermost call cleans up. A nested one performs its action and returns, leaving the
// refresh to the outer command, so widgets are not synced halfway through it.
void QtHost::run(const std::function<void()>& action) {
  if (inAction_) {  // a nested event loop (a dialog) delivered another event
    action();
    return;
  }
  inAction_ = true;
  action();
  inAction_ = false;
  // Comes before syncAll because it marks the status bars as out of date, and the sync then
  // restores the model's text in them.
  endLongWork();
  syncAll();
}

// Called repeatedly from inside a command, which should give up its work when this returns false.
// The first call disables input in all built windows; later ones just show the text and let events
// through. If the window is not built, no Stop button appears and the work runs to its end.
bool QtHost::showProgress(Window& w, const std::string& text) {
  const size_t k = slotOf(w);
  if (k == windows_.size()) return true;  // not a window of this program
  // A window never shown has no status bar anyone sees: it is not built for one.
  QtWindow* qw = windows_[k].window.get();
  if (!longWork_) {
    longWork_ = true;
    stopAsked_ = false;
    for (Slot& other : windows_)
      if (other.window)
        other.window->beginLongWork(other.window.get() == qw
                                        ? std::function<void()>([this] { stopAsked_ = true; })
                                        : std::function<void()>());
  }
  if (qw) qw->statusBar()->showMessage(q(text));
  // Lets paints and a click on Stop through, for up to about 50 ms. Such a click sets stopAsked_
  // before the return below, so the same call reports it. Timer events arrive too, but their
  // handler drops them while the command is busy.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return !stopAsked_;
}

// run calls this after each outermost command; without long work it returns at once. Windows built
// during the work were disabled by built() and are released here as well.
void QtHost::endLongWork() {
  if (!longWork_) return;
  for (Slot& w : windows_)
    if (w.window) w.window->endLongWork();
  longWork_ = false;
  stopAsked_ = false;
}

void QtWindow::beginLongWork(const std::function<void()>& onStop) {
  longWork_ = true;
  menuBar()->setEnabled(false);
  centralWidget()->setEnabled(false);
  if (!onStop) return;
  if (!stop_) {
    stop_ = new QPushButton("Stop", this);
    stop_->setObjectName("LongWorkStop");
    statusBar()->addPermanentWidget(stop_);
  }
  stop_->disconnect();
  QObject::connect(stop_, &QPushButton::clicked, stop_, [onStop] { onStop(); });
  stop_->show();
}

void QtWindow::endLongWork() {
  longWork_ = false;
  menuBar()->setEnabled(true);
  centralWidget()->setEnabled(true);
  if (stop_) stop_->hide();
  // The status bar goes back to what the model shows there (the next sync applies it).
  for (Entry& e : entries_)
    if (e.control->kind() == ControlKind::StatusBar) e.seen = 0;
}

// Built windows are synced. One not built yet is built as soon as any of its timers is on, because
// its ticks come from a QTimer that exists only in a QtWindow; it stays hidden.
void QtHost::syncAll() {
  for (size_t k = 0; k < windows_.size(); k++) {
    Slot& slot = windows_[k];
    if (slot.window) {
      slot.window->sync();
      continue;
    }
    for (const Control* timer : slot.timers)
      if (timer->timerOn()) {
        built(k);  // builds and syncs it, its timers included
        break;
      }
  }
}

QtWindow* QtHost::window(const std::string& id) {
  const size_t k = slotOf(id);
  return k < windows_.size() ? &built(k) : nullptr;
}

QtWindow* QtHost::builtWindow(const std::string& id) {
  const size_t k = slotOf(id);
  return k < windows_.size() ? windows_[k].window.get() : nullptr;
}

QtWindow* QtHost::find(Window& w) {
  const size_t k = slotOf(w);
  return k < windows_.size() ? windows_[k].window.get() : nullptr;
}

void QtHost::windowShown(Window& w, bool modal) {
  const size_t k = slotOf(w);
  if (k == windows_.size()) return;  // not a window of this program
  QtWindow* qw = &built(k);
  const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
  // Modality changes only while the window is hidden.
  const bool remap = qw->isVisible() && qw->windowModality() != modality;
  if (remap) qw->hide();
  qw->setWindowModality(modality);
  if (!qw->property("placed").toBool()) {
    // Each window opens a step further down and right by its place in the window list,
    // its frame on the screen.
    qw->show();
    qw->placeOnScreen(static_cast<int>(k));
    qw->setProperty("placed", true);
  }
  qw->sync(true);
  qw->show();
  qw->raise();
  qw->activateWindow();
  if (remap && QGuiApplication::platformName() == "xcb") {
    // A window manager stacks a window mapped again on top: let it do so now, so that a
    // window raised after this one ends up in front.
    processEventsFor(150);
  }
}

void QtHost::windowClosed(Window& w) {
  // A window without widgets has nothing on the screen to close.
  if (QtWindow* qw = find(w)) qw->hideFromModel();
}

void QtHost::quit() { QApplication::quit(); }

namespace {
QString qtFilter(const std::string& filter) {
  // "Rich text|*.rtf|All files|*" -> "Rich text (*.rtf);;All files (*)"
  QStringList parts;
  for (const FileFilter& f : fileFilters(filter))
    parts << (f.patterns.empty() ? q(f.description) : q(f.description + " (" + f.patterns + ")"));
  return parts.join(";;");
}
}  // namespace

std::optional<std::string> QtHost::openFileName(const std::string& filter) {
  if (script_) return script_->openFileName(filter);
  QString name = QFileDialog::getOpenFileName(nullptr, "Open", QString(), qtFilter(filter));
  // Qt returns an empty name when the dialog is cancelled; the caller gets that as no value. The
  // other two dialogs do the same.
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtHost::saveFileName(const std::string& filter,
                                                const std::string& proposed) {
  if (script_) return script_->saveFileName(filter, proposed);
  QString name = QFileDialog::getSaveFileName(nullptr, "Save", q(proposed), qtFilter(filter));
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtHost::folderName() {
  if (script_) return script_->folderName();
  QString name = QFileDialog::getExistingDirectory(nullptr, "Choose a folder");
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtHost::askText(const std::string& prompt, const std::string& proposed) {
  if (script_) return script_->askText(prompt, proposed);
  bool ok = false;
  const QString text =
      QInputDialog::getText(nullptr, "Workbench", q(prompt), QLineEdit::Normal, q(proposed), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

void QtHost::message(const std::string& caption, const std::string& text) {
  if (script_) return script_->message(caption, text);
  // Blocks until the box is dismissed, in an event loop of its own. Events delivered meanwhile
  // take the nested path in run.
  QMessageBox::warning(nullptr, q(caption), q(text));
}

}  // namespace wb::ui
