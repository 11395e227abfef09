#pragma once

#include "core/references/ReferenceLists.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class TDataMod;

// The store card ("بطاقة مستودع"): walks the stores by number, proposes the next number for a new
// store, saves a new or changed store. Stores are not deleted here.
class TDepotForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDepotForm(TDataMod& dataModule, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createFields();
    QLayout* createNavigation();
    QLayout* createButtons();

    void newClick();
    void saveClick();
    void stepTo(CardStep step);
    void goToNumber();
    // Shows the store `find` returns; stays put when there is none.
    void moveTo(const std::function<std::optional<StoreRecord>()>& find);
    void showStore(const StoreRecord& store);
    // Where the card stands: on the loaded store's number, or on the one proposed for a new
    // store, without its key.
    CardPosition position() const;

    TDataMod& m_data;
    QLineEdit* m_numberBox = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_notesBox = nullptr;
    QLineEdit* m_searchNumberBox = nullptr;
    QString m_guid;
    std::optional<int> m_loadedNumber;
};
