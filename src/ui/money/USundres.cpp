/*
 * Edits the kinds of sundry expense in one editable grid. The grid has a fixed number column, an
 * editable name column and a hidden key column. Every show that the window system did not cause
 * reloads the kinds from Sundries::kinds. Save writes the open editor back, turns every row into
 * an ExpenseKind and passes the whole list to saveKinds in one call. After a save it reloads, so
 * the grid shows what is now stored.
 */
#include "USundres.h"

#include "core/money/Sundries.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/EditableGridModel.h"
#include "ui/kit/EditableGridView.h"
#include "ui/kit/KeyboardButton.h"

#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The order must match the column specs in createGrid, the row built in loadGrid and the fields
// read in saveClick.
enum GridColumn
{
    NumberColumn,
    NameColumn,
    GuidColumn
};

} // namespace

TSundres_Form::TSundres_Form(TDataMod& dataModule, QWidget* parent)
    : QDialog(parent), m_data(dataModule)
{
    setObjectName(u"Sundres_Form"_s);
    setWindowTitle(u"نثريات"_s);
    setLayoutDirection(Qt::RightToLeft);
    createGrid();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    // Enter belongs to the grid, never to a default button.
    layout->addLayout(exitRow(this, u"Exit"_s,
                              {keyboardButton(this, u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S,
                                              &TSundres_Form::saveClick)}));
    resize(480, 480);
}

void TSundres_Form::createGrid()
{
    m_model = new EditableGridModel({{.header = u"الرقم"_s},
                                     {.header = u"اسم النثرية"_s, .editable = true},
                                     {.header = u"Guid"_s, .hidden = true}},
                                    this);
    // A new kind takes the number after the last one.
    m_model->setGrowing(EditableGridModel::numberedAfter(NumberColumn));
    m_grid = new EditableGridView(m_model, this);
    m_grid->setObjectName(u"STRGLab"_s);
    // Enter moves only through the name column, as the other two are not typed in.
    m_grid->setEnterPath({NameColumn});
}

void TSundres_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        loadGrid();
}

void TSundres_Form::loadGrid()
{
    QList<ExpenseKind> kinds;
    // If the read fails, it is reported and the list stays empty, so the grid shows no stored
    // kinds.
    ArMessages::readOrReport([&] { kinds = Sundries::kinds(m_data); });
    QList<QStringList> rows;
    rows.reserve(kinds.size());
    for (const ExpenseKind& kind : kinds)
        rows.append({QString::number(kind.number), kind.name, kind.guid});
    m_model->setRows(rows);
    m_grid->setFocus();
    // The cursor starts on the name of the last row, where a new kind is typed.
    m_grid->moveTo(m_model->rowCount() - 1, NameColumn);
}

void TSundres_Form::saveClick()
{
    // Without this, the cell still being typed in would not yet be in the model and would not be
    // saved.
    m_grid->commitOpenEditor();
    QList<ExpenseKind> kinds;
    for (const QStringList& row : m_model->rows())
        kinds.append({row.at(NumberColumn).toInt(), row.at(NameColumn), row.at(GuidColumn)});
    if (!ArMessages::runOrReport(u"تعذر الحفظ، لم يحفظ شيء"_s,
                                 [&] { Sundries::saveKinds(m_data, kinds); }))
        return;
    TDone_Msg_Fm::showDone(this);
    loadGrid();
}
