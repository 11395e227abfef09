#pragma once

#include "core/catalogue/CategoryStore.h"

#include <QDialog>

class QLineEdit;
class TDataMod;

// Adds a device category under the devices category and a brand category under the device, for
// the repair card. A device passed with its key is kept and its name locked.
class TAddNode_Form : public QDialog
{
    Q_OBJECT

public:
    TAddNode_Form(TDataMod& dataModule, const DevicesCategory& devices,
                  const NamedCategory& device = {}, QWidget* parent = nullptr);

    // The device and brand with their keys once saved; empty keys otherwise.
    DeviceAndBrand result() const { return m_result; }

private:
    QLineEdit* createBox(const QString& name, const QString& text);
    void saveClick();
    // The first missing input's message; empty when all are there.
    QString missingInput() const;

    TDataMod& m_data;
    DevicesCategory m_devices;
    QString m_deviceGuid;
    DeviceAndBrand m_result;
    QLineEdit* m_devicesCategoryBox = nullptr;
    QLineEdit* m_deviceBox = nullptr;
    QLineEdit* m_brandBox = nullptr;
};
