#pragma once

#include "core/parties/PartyStore.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

// A lookup box of the invoice window (party, store, insurer, line search): a text box with a
// button and a hidden key. Enter or the button looks the text up: nothing found empties box and
// key, one row is taken, several open the pick list. Typing drops the key, so that a retyped
// name never keeps the key of the one it replaced.
class InvoiceHeaderBox : public QWidget
{
    Q_OBJECT

public:
    using Finder = std::function<QList<LookupRow>(const QString& text)>;
    using Caption = std::function<QString(const LookupRow& row)>;

    // `caption` gives the text a chosen row leaves in the box; by default "number - name".
    InvoiceHeaderBox(const QString& name, int pickMode, Finder finder, QWidget* parent = nullptr);

    void setCaption(Caption caption) { m_caption = std::move(caption); }

    QString guid() const { return m_guid; }
    QString text() const;
    void setValue(const QString& guid, const QString& text);
    void clear();
    QLineEdit* edit() const { return m_edit; }

    // Looks the text up as Enter does.
    void lookUp();

signals:
    // A row was taken or chosen.
    void chosen(const LookupRow& row);
    // The key was dropped: by typing, or because nothing was found.
    void cleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropKey();

    int m_pickMode;
    Finder m_finder;
    Caption m_caption;
    QString m_guid;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
};
