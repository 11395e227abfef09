/*
 * A modal pick list over SearchListModel rows. It shows only the name and number columns in a
 * bold, headerless, read-only table sized for twelve rows. OK, a double-click or Enter stores the
 * model's pickRow for the current row and accepts; with no current row, confirm rejects instead.
 * An event filter on the grid takes Enter, Home, End and type-ahead before the table sees them.
 * chooseRow wraps the whole exchange and returns the stored row only on acceptance, and a red
 * notice appears when the model reports that it cut the list short.
 */
#include "USearchG.h"

#include "SearchListModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Model indexes of the two visible columns; the constructor hides every other column below
// SearchListColumns.
constexpr int nameColumn = 0;
constexpr int numberColumn = 2;
constexpr int nameWidth = 240;
constexpr int numberWidth = 112;
constexpr int visibleRows = 12;

} // namespace

TSearchForm::TSearchForm(const QList<QStringList>& rows, int pickMode, QWidget* parent)
    : QDialog(parent), m_model(new SearchListModel(rows, this)), m_pickMode(pickMode)
{
    setWindowTitle(u"بحث"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_grid = new QTableView;
    m_grid->setObjectName(u"GridSearch"_s);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = m_grid->font();
    bold.setBold(true);
    m_grid->setFont(bold);
    for (int column = 0; column < SearchListColumns; ++column)
        m_grid->setColumnHidden(column, column != nameColumn && column != numberColumn);
    m_grid->setColumnWidth(nameColumn, nameWidth);
    m_grid->setColumnWidth(numberColumn, numberWidth);
    // The minimum width fits both visible columns, both frame edges and the always-on scroll bar,
    // that is 240 + 112 + 2 × frame + bar width; the minimum height fits visibleRows rows of
    // default height plus the frame.
    const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setMinimumSize(nameWidth + numberWidth + frame +
                               m_grid->verticalScrollBar()->sizeHint().width(),
                           visibleRows * rowHeight + frame);
    // The filter sends Enter and letter keys to confirm and typeAhead instead of the table's own
    // key handling.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, &TSearchForm::confirm);

    // Two fixed lines rather than word wrap: a wrapped label can overlap the grid, as the layout
    // does not size the dialog for its height-for-width.
    m_limitNotice = new QLabel(
        u"تم عرض أول %1 نتيجة فقط،\nاكتب جزءاً أطول من الاسم لتضييق البحث."_s.arg(SearchListLimit));
    m_limitNotice->setObjectName(u"limitNotice"_s);
    m_limitNotice->setStyleSheet(u"color: #b00020; font-weight: bold;"_s);
    m_limitNotice->setVisible(m_model->truncated());

    m_ok = new QPushButton(u"موافق"_s);
    m_ok->setObjectName(u"btnOk"_s);
    m_ok->setDefault(true);
    m_exit = new QPushButton(u"خروج"_s);
    m_exit->setObjectName(u"btnExit"_s);
    connect(m_ok, &QPushButton::clicked, this, &TSearchForm::confirm);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    // Right to left: the buttons end up at the left edge, "موافق" to the right of "خروج".
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_limitNotice);
    layout->addLayout(buttons);

    // The list starts on its first row so that Enter confirms it at once; on an empty model
    // moveToRow does nothing, and confirm then rejects.
    moveToRow(0);
    m_grid->setFocus();
}

std::optional<PickRow> TSearchForm::chooseRow(QWidget* parent, const QList<QStringList>& rows,
                                              int pickMode)
{
    TSearchForm form(rows, pickMode, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.chosen();
}

void TSearchForm::confirm()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) {
        reject();
        return;
    }
    m_chosen = m_model->pickRow(current.row());
    accept();
}

void TSearchForm::moveToRow(int row)
{
    // Rows out of range are ignored, which also covers End on an empty list, where the row asked
    // for is -1.
    if (row >= 0 && row < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(row, nameColumn));
}

// Letters typed in quick succession jump to the first row whose name starts with them.
void TSearchForm::typeAhead(const QString& typed)
{
    // An unstarted timer (the first key) or a pause longer than the platform's keyboard interval
    // starts a new prefix; otherwise the key extends it, so "a" then "l" typed within the interval
    // searches for "al".
    if (!m_lastTyped.isValid() || m_lastTyped.hasExpired(QApplication::keyboardInputInterval()))
        m_typed.clear();
    m_lastTyped.start();
    m_typed += typed;
    // Only the first hit is requested, matched against the display text of the name column from
    // row 0; with no hit the current row stays where it is.
    const QModelIndexList hits = m_model->match(m_model->index(0, nameColumn), Qt::DisplayRole,
                                                m_typed, 1, Qt::MatchStartsWith);
    if (!hits.isEmpty())
        moveToRow(hits.first().row());
}

bool TSearchForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirm();
        return true;
    case Qt::Key_Home:
        moveToRow(0);
        return true;
    case Qt::Key_End:
        moveToRow(m_model->rowCount() - 1);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    // Printable text without Ctrl or Alt is taken as type-ahead; shortcuts and other keys go on to
    // the normal filter chain.
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        typeAhead(text);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
