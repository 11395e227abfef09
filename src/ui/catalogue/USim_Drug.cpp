/*
 * Shows a modal list of substitute items for an invoice line and returns the line that replaces
 * it. The constructor turns each candidate into a row and adds one row for each of its
 * soon-expiring batches. The rows go into a read-only TextTableModel with single-row selection,
 * and the item key sits in a hidden column. Enter (caught by the event filter) or a double click
 * calls replaceWith. replaceWith asks for confirmation, reads the substitute line through
 * ItemStore and closes the dialog. chooseSubstitute wraps construction, exec and substitute() in
 * one call.
 */
#include "USim_Drug.h"

#include "core/db/DisplayFormat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/TextTableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Position of the item key in each row built by cells(). It must match the seventh header. The
// grid hides this column, and replaceWith reads it to learn which item a row stands for.
constexpr int ItemGuidColumn = 6;

// Lines without an expiry carry a date in 1800; they show none.
QString expiryText(const QDate& expiry)
{
    return expiry.isValid() && expiry.year() > 1800 ? DisplayFormat::date(expiry) : QString();
}

// The cell order follows the seven headers set in the constructor. For example, the fourth cell
// holds the expiry text, which is empty for a date in 1800.
QStringList cells(const SubstituteCandidate& candidate)
{
    return {candidate.name,
            candidate.foreignName,
            DisplayFormat::number(candidate.quantity),
            expiryText(candidate.expiry),
            candidate.composition,
            candidate.notes,
            candidate.itemGuid};
}

} // namespace

TSim_Drug_Form::TSim_Drug_Form(TDataMod& dataModule, int saleSide,
                               const QList<SubstituteCandidate>& candidates, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_saleSide(saleSide)
{
    setWindowTitle(u"الادوية المشابهة"_s);
    setLayoutDirection(Qt::RightToLeft);

    m_model = new TextTableModel({u"الاسم العربي"_s, u"الاسم الاجنبي"_s, u"الكمية"_s,
                                  u"انتهاء الصلاحية"_s, u"التركيب"_s, u"ملاحظات"_s, u"matguid"_s},
                                 this);
    QList<QStringList> rows;
    // Batch rows leave the key cell empty, so replaceWith ignores them. Only an item's own row can
    // be chosen.
    for (const SubstituteCandidate& candidate : candidates) {
        rows << cells(candidate);
        // Below the item, each batch that expires soon: its remaining stock and expiry date.
        for (const ExpiringStock& batch : candidate.expiring)
            rows << QStringList{
                {}, {}, DisplayFormat::number(batch.remaining), expiryText(batch.expiry), {},
                {}, {}};
    }
    m_model->setRows(rows);

    m_grid = new QTableView;
    m_grid->setObjectName(u"STRGSim"_s);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->setColumnHidden(ItemGuidColumn, true);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(760, 260);
    // The filter sees Enter before the view does, so Enter chooses the current row instead of
    // moving the cursor.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, &TSim_Drug_Form::replaceWith);
    // With no candidates there is no row 0 to stand on. The current index stays invalid and Enter
    // does nothing.
    if (!rows.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(exitRow(this, u"Exit"_s));
    m_grid->setFocus();
}

std::optional<SubstituteLine>
TSim_Drug_Form::chooseSubstitute(QWidget* parent, TDataMod& dataModule, int saleSide,
                                 const QList<SubstituteCandidate>& rows)
{
    TSim_Drug_Form form(dataModule, saleSide, rows, parent);
    form.exec();
    return form.substitute();
}

bool TSim_Drug_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            replaceWith(m_grid->currentIndex());
            // Consuming the event keeps the view from also acting on the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Whatever the answer to the question, the list closes.
void TSim_Drug_Form::replaceWith(const QModelIndex& index)
{
    const QString item = index.isValid() ? m_model->cell(index.row(), ItemGuidColumn) : QString();
    if (item.isEmpty())
        return;
    if (ArMessages::askYesNo(u"هل تريد استبدال المادة في الفاتورة بهذه المادة البديلة؟"_s))
        ArMessages::runOrReport(u"تعذر قراءة المادة البديلة"_s, [&] {
            m_substitute = ItemStore::substituteLine(m_data, item, m_saleSide);
        });
    // The dialog accepts only when substituteLine produced a line. A No answer, or a read that set
    // nothing, leaves m_substitute empty and the dialog rejects.
    if (m_substitute)
        accept();
    else
        reject();
}
