#pragma once

#include "core/catalogue/ItemCardRequest.h"
#include "core/catalogue/ItemStore.h"
#include "core/setup/HomeFolder.h"

#include <QDialog>
#include <QList>
#include <array>
#include <functional>

class ItemCardGrid;
class ItemCardGridModel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDataMod;

// The item card ("بطاقة مادة"): creates, shows, changes and deletes one item with its units,
// extra barcodes, similar items and picture. The opener's request decides what the card starts
// with and whether it closes after a save.
class TMatForm : public QDialog
{
    Q_OBJECT

public:
    TMatForm(TDataMod& dataModule, const HomeFolder& home, const ItemCardRequest& request,
             QWidget* parent = nullptr);

    // The item saved last, for the opener; empty when nothing was saved.
    ItemCardResult result() const { return m_result; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes of one unit column of the units tab.
    struct UnitBoxes
    {
        QRadioButton* isDefault = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* purchase = nullptr;
        QLineEdit* retail = nullptr;
        QLineEdit* halfWholesale = nullptr;
        QLineEdit* factor = nullptr; // none for the first unit
    };
    struct UnitRow;
    static const QList<UnitRow>& unitRows();

    QLineEdit* createBox(const QString& name, bool numeric);
    QGroupBox* createSearchGroup();
    QWidget* createFieldsGroup();
    QWidget* createPictureBox();
    QWidget* createUnitsPage();
    QWidget* createBarcodePage();
    QWidget* createSimilarPage();
    QLayout* createButtonRow();
    void chainFocus();
    void applyRequest();

    void clearCard();
    void loadItem(const QString& itemGuid);
    void showItem(const Item& item);
    void showUnits(const Item& item);
    void showGrids(const Item& item);
    Item itemOnScreen() const;
    int defaultUnitOnScreen() const;
    void showPicture();

    void goToCode();
    void searchByName();
    // Loads the item a navigation step finds; at either end the card stays as it is.
    void stepTo(CardStep step);
    void companyEnter();
    void companyAddClick();
    void purchaseEdited(int unit);

    void barcodeEnter(const QModelIndex& index);
    void barcodeUnitPick(int row);
    void barcodeDelete(int row);
    void similarEnter(const QModelIndex& index);
    void similarDelete(int row);

    void saveClick();
    void newClick();
    void deleteClick();
    void choosePictureClick();
    void removePictureClick();

    TDataMod& m_data;
    HomeFolder m_home;
    ItemCardRequest m_request;
    ItemCardResult m_result;
    Item m_item; // as loaded: key, code and the values this edition does not show
    QString m_companyGuid;

    QGroupBox* m_navigation = nullptr;
    QLineEdit* m_codeSearchBox = nullptr;
    QLineEdit* m_nameSearchBox = nullptr;
    QList<std::pair<QLineEdit*, QString Item::*>> m_textBoxes;
    QLineEdit* m_codeBox = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_companyBox = nullptr;
    QPushButton* m_addCompany = nullptr;
    QCheckBox* m_autoRetailPriceCheck = nullptr;
    std::array<UnitBoxes, 3> m_units{};
    QTabWidget* m_tabs = nullptr;
    ItemCardGridModel* m_barcodes = nullptr;
    ItemCardGrid* m_barcodeGrid = nullptr;
    ItemCardGridModel* m_similar = nullptr;
    ItemCardGrid* m_similarGrid = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_choosePicture = nullptr;
    QPushButton* m_removePicture = nullptr;
    QPushButton* m_new = nullptr;
    QList<QWidget*> m_focusChain;
};
