#pragma once

#include "core/parties/PartyStore.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

// What a lookup box does with the rows its text found: nothing found empties the box, one row is
// taken, several open the pick list, where the user may choose one or leave.
struct LookupChoice
{
    enum class Outcome
    {
        NothingFound,
        Found,     // the only row
        Picked,    // chosen in the pick list
        Cancelled, // the pick list was left without a choice: the box stays as it is
    };

    Outcome outcome = Outcome::NothingFound;
    LookupRow row;

    bool chosen() const { return outcome == Outcome::Found || outcome == Outcome::Picked; }
};

LookupChoice chooseLookupRow(QWidget* parent, const QList<LookupRow>& rows, int pickMode);

// The program's lookup box (a party, a store, an insurer, a line of the invoice): a text box with
// a "..." button and a hidden key. Enter or the button looks the text up with the finder the
// window gives, as chooseLookupRow() does: nothing found empties box and key, one row is taken,
// several open the pick list, leaving the list changes nothing. Typing drops the key, so that a
// retyped name never keeps the key of the one it replaced.
class LookupBox : public QWidget
{
    Q_OBJECT

public:
    using Finder = std::function<QList<LookupRow>(const QString& text)>;

    // The text a chosen row leaves in the box.
    enum class Caption
    {
        NumberName,         // "number - name"
        Name,               // the name alone
        NumberNameOrJoined, // "number - name" for the only row found, "number_name" for one picked
    };

    // The text box is named `name`, its button `name` + "Button", the whole box `name` + "Box".
    LookupBox(const QString& name, int pickMode, Finder finder, QWidget* parent = nullptr);

    void setCaption(Caption caption) { m_caption = caption; }
    // Where focus goes once a row is chosen, after the handlers of chosen() ran; none by default.
    void setFocusAfter(QWidget* next) { m_focusAfter = next; }

    QString guid() const { return m_guid; }
    QString text() const;
    // Sets key and text without any signal.
    void setValue(const QString& guid, const QString& text);
    void clear();
    QLineEdit* edit() const { return m_edit; }
    // A window whose button had a name of its own renames it here.
    QToolButton* button() const { return m_button; }

    // Looks the text up as Enter does.
    void lookUp();

signals:
    // A row was taken or chosen; box and key already hold it.
    void chosen(const LookupRow& row);
    // The key was dropped: by typing, or because nothing was found.
    void cleared();
    // The text found nothing; sent after cleared().
    void nothingFound();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString shownText(const LookupChoice& choice) const;
    void dropKey();

    int m_pickMode;
    Finder m_finder;
    Caption m_caption = Caption::NumberName;
    QPointer<QWidget> m_focusAfter;
    QString m_guid;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
};
