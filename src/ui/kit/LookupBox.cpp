#include "InvoiceHeaderBox.h"

#include "core/db/DbError.h"
#include "ui/kit/ArDialogs.h"
#include "ui/parties/PartyLookupBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

InvoiceHeaderBox::InvoiceHeaderBox(const QString& name, int pickMode, Finder finder,
                                   QWidget* parent)
    : QWidget(parent), m_pickMode(pickMode), m_finder(std::move(finder)),
      m_caption([](const LookupRow& row) { return row.shownAs(); })
{
    setObjectName(name + u"Box"_s);
    m_edit = new QLineEdit;
    m_edit->setObjectName(name);
    m_edit->installEventFilter(this);
    m_button = new QToolButton;
    m_button->setObjectName(name + u"Button"_s);
    m_button->setText(u"..."_s);
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &InvoiceHeaderBox::lookUp);
    connect(m_edit, &QLineEdit::textEdited, this, &InvoiceHeaderBox::dropKey);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
    setFocusProxy(m_edit);
}

QString InvoiceHeaderBox::text() const
{
    return m_edit->text();
}

void InvoiceHeaderBox::setValue(const QString& guid, const QString& text)
{
    m_guid = guid;
    m_edit->setText(text);
}

void InvoiceHeaderBox::clear()
{
    setValue({}, {});
}

void InvoiceHeaderBox::lookUp()
{
    QList<LookupRow> rows;
    try {
        rows = m_finder(m_edit->text());
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر البحث: "_s + e.message());
        return;
    }
    const LookupChoice choice = chooseLookupRow(this, rows, m_pickMode);
    if (choice.outcome == LookupChoice::Outcome::Cancelled)
        return;
    if (!choice.chosen()) {
        clear();
        emit cleared();
        return;
    }
    setValue(choice.row.guid, m_caption(choice.row));
    emit chosen(choice.row);
}

bool InvoiceHeaderBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUp();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InvoiceHeaderBox::dropKey()
{
    if (m_guid.isEmpty())
        return;
    m_guid.clear();
    emit cleared();
}
