#pragma once

#include "core/catalogue/ItemStore.h"

#include <QDialog>
#include <optional>

class QTableView;
class TDataMod;
class TextTableModel;

// The similar-items list ("الادوية المشابهة") the invoice window shows for a line's item: the
// caller passes the candidates; choosing one hands back the line that replaces the item.
class TSim_Drug_Form : public QDialog
{
    Q_OBJECT

public:
    // saleSide as the invoice's: 1 takes retail prices, 0 purchase prices.
    TSim_Drug_Form(TDataMod& dataModule, int saleSide, const QList<SubstituteCandidate>& candidates,
                   QWidget* parent = nullptr);

    // Shows the list modally; the substitute line when the user chose one and confirmed.
    static std::optional<SubstituteLine> chooseSubstitute(QWidget* parent, TDataMod& dataModule,
                                                          int saleSide,
                                                          const QList<SubstituteCandidate>& rows);

    std::optional<SubstituteLine> substitute() const { return m_substitute; }
    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void replaceWith(const QModelIndex& index);

    TDataMod& m_data;
    int m_saleSide;
    TextTableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    std::optional<SubstituteLine> m_substitute;
};
