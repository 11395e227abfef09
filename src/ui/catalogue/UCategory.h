#pragma once

#include "core/catalogue/CategoryStore.h"
#include "core/db/CardWalk.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class TDataMod;

// The category card ("بطاقة صنف"): walks the categories in number order, finds one by number,
// and saves a new or a changed category.
class TCategoryForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCategoryForm(TDataMod& dataModule, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* createBox(const QString& name);
    QLayout* createNavigation();
    QLayout* createButtons();

    void reloadCategories();
    void clearBoxes();
    void loadList();
    void moveTo(qsizetype row);
    void stepTo(CardStep step) { moveTo(stepInList(step, m_row, m_list.size())); }
    void showRecord(const CategoryRecord& record);
    void goToNumber();
    void saveClick();
    void newClick();

    TDataMod& m_data;
    QLineEdit* m_numberBox = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_notesBox = nullptr;
    QLineEdit* m_guidBox = nullptr;
    QLineEdit* m_searchNumberBox = nullptr;
    QList<CategoryRecord> m_list;
    qsizetype m_row = -1;
};
