/*
 * Shows the rows of a play list as draggable panels joined by lines. rows_ holds the numbers and
 * the positions in twips; box edits and mouse events go into it first, and panels and lines are
 * then placed from it. The first showing fills the sequence list, Add turns the selected sequence
 * into a row, and Play hands rows_ to PlayRows. Closing stops a running play, deletes the widgets
 * of the later rows and hides those of row 0, so that the next showing loads again.
 */
#include "playback/fseq.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/widgets.h"
#include "common/window_keys.h"
#include "playback/connector_line.h"
#include "playback/play_target.h"
#include "sequence/seq_combo.h"
#include "sequence/sequence_source.h"

namespace tavrik {

namespace {

// Set on each row's frame, so that the shared event filter can tell which row an event belongs to.
constexpr const char* kRowProperty = "sequencerRow";

struct ButtonSpec {
  const char* caption;
  TwipsRect rect;
};
// The position in this array is the index cmdAction_Click switches on, so the order here and the
// cases there must change together.
constexpr std::array<ButtonSpec, 3> kButtons = {{
    {"Exit", seqlayout::kExit}, {"Add", seqlayout::kAdd}, {"Play", seqlayout::kPlay}}};

QString RowWords(const char* what, int row) {
  return QStringLiteral("Row %1 %2").arg(row + 1).arg(QLatin1String(what));
}

}  // namespace

fSeq::fSeq(SequenceSource& source, PlayTarget& target, QWidget* parent)
    : QWidget(parent), source_(source), target_(target) {
  setObjectName("fSeq");
  setWindowTitle("Sequencer");
  UseCompactFont(this);
  resize(ToPixels(seqlayout::kClient.width), ToPixels(seqlayout::kClient.height));

  cbSeq_ = new QComboBox(this);
  NameControl(cbSeq_, "cbSeq", "Sequence");
  PlaceTwips(cbSeq_, seqlayout::kCbSeq);
  connect(cbSeq_, &QComboBox::currentIndexChanged, this, [this] { cbSeq_Click(); });

  for (int i = 0; i < static_cast<int>(kButtons.size()); ++i) {
    QPushButton* button = AddButton(this, kButtons[i].caption, ArrayName("cmdAction", i), kButtons[i].caption);
    PlaceTwips(button, kButtons[i].rect);
    connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    cmdAction_[i] = button;
  }

  // Present in the layout; the window neither reads nor writes it.
  txtResult_ = new QLineEdit(this);
  NameControl(txtResult_, "txtResult", "Result");
  PlaceTwips(txtResult_, seqlayout::kResult);

  // Row 0 is built once and stays for the window's life, hidden while unused. Later rows are
  // created by Add and deleted on closing.
  CreateRow(0);
  CloseOnEscape(this, [this] { return playing_ == 0; });
}

fSeq::~fSeq() = default;

// Builds the panel, labels, boxes and outgoing connector of one row, hidden.
void fSeq::CreateRow(int row) {
  RowWidgets& w = widgets_[row];
  w.line = new ConnectorLine(this);
  NameControl(w.line, ArrayName("Line1", row), RowWords("connector", row));

  w.frame = new QGroupBox(this);
  NameControl(w.frame, ArrayName("Frame1", row), RowWords("panel", row));
  w.frame->setProperty(kRowProperty, row);
  w.frame->installEventFilter(this);
  w.frame->hide();

  // The text handler copies `row` and `which` because it outlives this call; the lambda around it
  // may capture by reference, as it is used only in here.
  const auto box = [&](const char* base, const char* words, RowControl control, SequencerRows::Box which) {
    auto* edit = new QLineEdit(w.frame);
    NameControl(edit, ArrayName(base, row), QStringLiteral("%1 of row %2").arg(QLatin1String(words)).arg(row + 1));
    PlaceTwips(edit, RowControlRect(control, row));
    connect(edit, &QLineEdit::textChanged, this,
            [this, row, which](const QString& text) { rows_.BoxChanged(row, which, text.toStdString()); });
    return edit;
  };
  const auto label = [&](const char* base, const char* caption, const char* words, RowControl control,
                         QLineEdit* buddy) {
    auto* l = new QLabel(caption, w.frame);
    NameControl(l, ArrayName(base, row), RowWords(words, row));
    l->setBuddy(buddy);
    PlaceTwips(l, RowControlRect(control, row));
    // The text may need more than its given width: it reaches up to its box, and when even that is
    // too little (pixels rounded the other way), the box moves over.
    const int room = buddy->x() - 1 - l->x();
    // With a label at x 10 and its box at 50 there is room for 39 pixels; a text that needs 45
    // moves the box to 56, leaving one pixel between them.
    const int needed = std::max(l->sizeHint().width(), l->width());
    if (needed > room) buddy->move(l->x() + needed + 1, buddy->y());
    l->resize(needed, l->height());
    return l;
  };
  w.txtTimes = box("txtTimes", "Times", RowControl::txtTimes, SequencerRows::Box::Times);
  w.txtStart = box("txtStart", "Start step", RowControl::txtStart, SequencerRows::Box::Start);
  w.txtEnd = box("txtEnd", "End step", RowControl::txtEnd, SequencerRows::Box::End);
  // The labels come after the boxes, since each one takes its box as buddy and measures its room
  // against the box's position.
  w.lblStart = label("lblStart", "Start:", "Start label", RowControl::lblStart, w.txtStart);
  w.lblTimes = label("lblTimes", "Times:", "Times label", RowControl::lblTimes, w.txtTimes);
  w.lblEnd = label("lblEnd", "End:", "End label", RowControl::lblEnd, w.txtEnd);
  PlacePanel(row);
}

void fSeq::PlacePanel(int row) {
  const PanelTwips& p = rows_.Panel(row);
  widgets_[row].frame->setGeometry(ToPixels(p.left), ToPixels(p.top), ToPixels(p.width), ToPixels(p.height));
}

void fSeq::PlaceLine(int row) {
  // Callers may pass row - 1 without a check: for row 0 that is -1 and does nothing. Rows whose
  // widgets are not built are skipped as well.
  if (row >= 0 && widgets_[row].line != nullptr) widgets_[row].line->SetConnector(rows_.Line(row));
}

void fSeq::showEvent(QShowEvent* event) {
  // Showing a window that was hidden but not closed keeps its rows; only Form_Unload clears
  // loaded_.
  if (!loaded_) Form_Load();
  QWidget::showEvent(event);
}

void fSeq::Form_Load() {
  loaded_ = true;
  FillSeqCombo(*cbSeq_, source_);
  // Called directly because the combo box signals only a change of index, and filling it need not
  // end in one.
  cbSeq_Click();
}

// Sequences count from 1. With nothing selected the index is -1, which gives 0, and Add turns that
// away.
void fSeq::cbSeq_Click() { selSeq_ = static_cast<int16_t>(cbSeq_->currentIndex() + 1); }

void fSeq::cmdAction_Click(int Index) {
  switch (Index) {
    case 0: close(); break;
    case 1: Add(); break;
    case 2: {
      // A count and not a flag, so that an inner Play that returns does not make the outer one
      // look finished.
      ++playing_;
      PlayRows(rows_, target_);
      --playing_;
      break;
    }
    default: break;
  }
}

void fSeq::Add() {
  const SeqStore& store = source_.Store();
  // Nothing to add with an empty list or a sequence deleted since the list was filled.
  const SeqRecord* seq = selSeq_ > 0 && selSeq_ <= store.SeqCount ? SeqAt(store, selSeq_) : nullptr;
  if (seq == nullptr) return;
  const auto steps = static_cast<int16_t>(ListedSteps(*seq));
  // Taken before rows_.Add, so it is the index of the new row. When rows_ refuses the row, no
  // widget has been touched yet.
  const int n = rows_.RowCount();
  if (!rows_.Add(selSeq_, steps)) return;
  if (n > 0) CreateRow(n);
  RowWidgets& w = widgets_[n];
  w.frame->setTitle(cbSeq_->currentText());
  w.frame->show();
  // setText signals only a changed text, and row 0 keeps its old texts after closing. The row's
  // numbers are therefore also assigned directly below, whether or not the handlers ran.
  w.txtStart->setText("1");
  w.txtEnd->setText(QString::number(steps));
  w.txtTimes->setText("1");
  for (QWidget* c : {static_cast<QWidget*>(w.txtTimes), static_cast<QWidget*>(w.txtStart),
                     static_cast<QWidget*>(w.txtEnd), static_cast<QWidget*>(w.lblStart),
                     static_cast<QWidget*>(w.lblTimes), static_cast<QWidget*>(w.lblEnd)}) {
    c->show();
  }
  // The boxes' change handling ran with the same numbers; the row holds what Add set.
  rows_.Row(n) = {selSeq_, 1, steps, 1};
  if (n > 0) {
    // The new panel affects the connector leaving the row before it as well as its own.
    PlaceLine(n - 1);
    PlaceLine(n);
  }
}

bool fSeq::eventFilter(QObject* watched, QEvent* event) {
  const QVariant rowProperty = watched->property(kRowProperty);
  // Objects without the row property are not panels and get the default treatment.
  if (!rowProperty.isValid()) return QWidget::eventFilter(watched, event);
  const int row = rowProperty.toInt();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const QPointF at = static_cast<QMouseEvent*>(event)->position();
      // The position is relative to the panel, not the window, and is converted to twips, the unit
      // rows_ works in.
      rows_.MouseDown(ToTwips(at.x()), ToTwips(at.y()));
      return true;
    }
    case QEvent::MouseMove: {
      const QPointF at = static_cast<QMouseEvent*>(event)->position();
      // Widgets are placed again only when rows_ reports a move. The connector arriving from the
      // row before moves along with the row's own.
      if (rows_.MouseMove(row, ToTwips(at.x()), ToTwips(at.y()))) {
        PlaceLine(row - 1);
        PlaceLine(row);
        PlacePanel(row);
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      rows_.MouseUp();
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void fSeq::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QWidget::closeEvent(event);
}

void fSeq::Form_Unload() {
  // The robot stops with the window that set it going.
  if (playing_ > 0) target_.StopPlayback();
  // Starts at 1 because row 0's widgets are reused. It must run before rows_.Clear(), as
  // RowCount() says how many rows have widgets.
  for (int i = 1; i < rows_.RowCount(); ++i) {
    RowWidgets& w = widgets_[i];
    // The order matters: boxes and labels are children of the frame, so deleting the frame first
    // would destroy them and the later deletes would hit dead objects.
    for (QWidget* c : {static_cast<QWidget*>(w.txtTimes), static_cast<QWidget*>(w.txtStart),
                       static_cast<QWidget*>(w.txtEnd), static_cast<QWidget*>(w.lblStart),
                       static_cast<QWidget*>(w.lblTimes), static_cast<QWidget*>(w.lblEnd),
                       static_cast<QWidget*>(w.frame), static_cast<QWidget*>(w.line)}) {
      delete c;
    }
    // Null pointers mark the row as not built, which PlaceLine checks for.
    w = RowWidgets{};
  }
  rows_.Clear();
  // Row 0 is placed again from what rows_ holds after the clearing, ready for the next Add.
  PlacePanel(0);
  widgets_[0].frame->hide();
  PlaceLine(0);
  loaded_ = false;
}

}  // namespace tavrik
