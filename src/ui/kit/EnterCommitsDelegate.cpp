/*
 * Wraps the standard item delegate for the keyboard grids. When line editors are created, it gives
 * them a number validator for cells that the digits callback marks. It also catches Enter in an
 * open editor: the text is committed, the editor is closed and the owner's callback runs.
 */
#include "EnterCommitsDelegate.h"

#include "core/db/DisplayFormat.h"

#include <QKeyEvent>
#include <QLineEdit>

EnterCommitsDelegate::EnterCommitsDelegate(std::function<void()> onEnter, QObject* parent,
                                           DigitsOf digits)
    : QStyledItemDelegate(parent), m_onEnter(std::move(onEnter)), m_digits(std::move(digits))
{
}

QWidget* EnterCommitsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Without a digits callback, every cell takes any text.
    const Digits digits = m_digits ? m_digits(index) : Digits::Any;
    // Only QLineEdit editors get a validator; other editor widgets are returned unchanged, and
    // Whole asks numberValidator for no decimal part.
    if (line && digits != Digits::Any)
        line->setValidator(DisplayFormat::numberValidator(digits == Digits::Decimal, line));
    return editor;
}

bool EnterCommitsDelegate::isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool EnterCommitsDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        // Committing comes before closing so the typed text reaches the model. NoHint keeps the
        // view from moving on by itself, and onEnter runs after the close so the owner sees the
        // editor already gone.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_onEnter();
        // Consuming the key keeps the standard delegate from handling Enter again.
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
