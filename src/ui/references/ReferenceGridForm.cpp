/*
 * Runs the shared grid dialog behind each reference list. A Design supplies the title, columns,
 * column places and the load and save functions. Showing the dialog loads the list into the model
 * through toRow. Save turns each grid row back into a ReferenceLine with toLine, hands the whole
 * list to the design's save, then reloads.
 */
#include "ReferenceGridForm.h"

#include "core/db/DbError.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/EditableGridView.h"
#include "ui/kit/KeyboardButton.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// m_model reads m_design.columns, so it relies on m_design being declared, and therefore built,
// before it.
ReferenceGridForm::ReferenceGridForm(TDataMod& dataModule, Design design, QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_design(std::move(design)),
      m_model(new EditableGridModel(m_design.columns, this)),
      m_grid(new EditableGridView(m_model, this)), m_layout(new QVBoxLayout(this))
{
    setWindowTitle(m_design.title);
    setLayoutDirection(Qt::RightToLeft);
    m_grid->setObjectName(m_design.gridName);
    // Enter goes from the name column to the value column, then on to the next row.
    m_grid->setEnterPath({m_design.places.name, m_design.places.value});
    m_layout->addWidget(m_grid, 1);
    m_layout->addLayout(createButtons());
    resize(560, 480);
}

QLayout* ReferenceGridForm::createButtons()
{
    // Enter belongs to the grid, never to a default button.
    return exitRow(this, u"Exit"_s,
                   {keyboardButton(this, u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S,
                                   &ReferenceGridForm::saveClick)});
}

void ReferenceGridForm::addNote(const QString& text)
{
    auto* note = new QLabel(text);
    note->setObjectName(u"Note"_s);
    note->setWordWrap(true);
    m_layout->insertWidget(0, note);
}

void ReferenceGridForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        loadGrid();
}

void ReferenceGridForm::loadGrid()
{
    QList<ReferenceLine> lines;
    // On a failed read the error is reported and lines stays empty, so the grid is emptied.
    ArMessages::runOrReport(u"تعذر قراءة القائمة"_s, [&] { lines = m_design.load(m_data); });
    QList<QStringList> rows;
    for (const ReferenceLine& line : lines)
        rows << toRow(line);
    m_model->setRows(rows);
    m_grid->setFocus();
    m_grid->moveTo(0, m_design.places.name);
}

void ReferenceGridForm::saveClick()
{
    // Takes in the cell still being edited, which would otherwise be left out of the save.
    m_grid->commitOpenEditor();
    QList<ReferenceLine> lines;
    for (const QStringList& row : m_model->rows())
        lines << toLine(row);
    try {
        m_design.save(m_data, lines);
    } catch (const InvalidGridValue& e) {
        ArMessages::error(e.message());
        // gridRow() counts rows from 1, so the cursor lands on model row gridRow() - 1, in the
        // value column.
        m_grid->moveTo(e.gridRow() - 1, m_design.places.value);
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر الحفظ، لم يحفظ شيء: "_s + e.message());
        return;
    }
    TDone_Msg_Fm::showDone(this);
    loadGrid();
}

QStringList ReferenceGridForm::toRow(const ReferenceLine& line) const
{
    // The row gets one entry per column, and each part goes to the column its place names.
    QStringList row(m_design.columns.size());
    row[m_design.places.number] = QString::number(line.number);
    row[m_design.places.name] = line.name;
    row[m_design.places.value] = line.value;
    row[m_design.places.guid] = line.guid;
    return row;
}

ReferenceLine ReferenceGridForm::toLine(const QStringList& row) const
{
    // A number that is empty or not numeric becomes 0.
    return {row.at(m_design.places.number).toInt(), row.at(m_design.places.name),
            row.at(m_design.places.value), row.at(m_design.places.guid)};
}
