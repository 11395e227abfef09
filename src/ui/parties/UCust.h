#pragma once

#include "core/db/Numbering.h"
#include "core/parties/PartyStore.h"

#include <QDialog>
#include <QList>
#include <functional>

class LookupBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDataMod;

// The party saved by a card opened for one party; empty when the card closed without saving.
struct PartyCardResult
{
    QString guid;
    QString name;
    QString mobile;

    bool saved() const { return !guid.isEmpty(); }
};

// The card of a supplier or a customer: walk the parties of the kind, look one up by number or
// name, create and change them. A customer may have an insurer.
class TCustForm : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Normal,     // walk, create and change parties
        EditLoaded, // change the party loaded with loadNumber() before showing, then close
        NewOnly,    // create one party, then close
    };

    TCustForm(TDataMod& dataModule, PartyKind kind, Mode mode, QWidget* parent = nullptr);

    // Loads the party of the card's kind with that number; false when there is none.
    bool loadNumber(const QString& number);
    // What an EditLoaded or NewOnly card saved before it closed.
    PartyCardResult result() const { return m_result; }

    PartyKind kind() const { return m_kind; }
    Mode mode() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* createBox(const QString& name);
    QGroupBox* createNavigationGroup();
    QGroupBox* createPartyGroup();
    QGroupBox* createInsurerGroup();
    QLayout* createButtonRow();

    void startCard();
    void clearCard();
    void showParty(const Party& party);
    PartyEntry entryOnScreen() const;
    void moveTo(const std::function<std::optional<Party>()>& read);
    void stepTo(CardStep step);
    void goToNumber();
    void searchClick();
    void saveClick();
    void newClick();
    void enterPressed(QObject* box);
    void focusAfter(QWidget* box);
    // Runs a step that reads the database; a failure is reported and gives false.
    template <typename Step> bool guarded(Step step);

    TDataMod& m_data;
    const PartyKind m_kind;
    const Mode m_mode;
    QString m_guid;         // the loaded party; empty for a new one
    int m_loadedNumber = 0; // the loaded party's number as stored
    PartyCardResult m_result;

    QGroupBox* m_navigation = nullptr;
    QGroupBox* m_insurer = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_save = nullptr;
    QLineEdit* m_searchNumberBox = nullptr;
    QLineEdit* m_searchNameBox = nullptr;
    QLineEdit* m_numberBox = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_addressBox = nullptr;
    QLineEdit* m_mobileBox = nullptr;
    QLineEdit* m_phoneBox = nullptr;
    QLineEdit* m_emailBox = nullptr;
    QLineEdit* m_notesBox = nullptr;
    QLineEdit* m_openingBalanceBox = nullptr;
    LookupBox* m_insurerBox = nullptr;
    QLineEdit* m_insuranceNumberBox = nullptr;
    QLineEdit* m_insuranceShareBox = nullptr;
    // The boxes Enter walks through, in order; the save button follows the last.
    QList<QLineEdit*> m_enterOrder;
};
