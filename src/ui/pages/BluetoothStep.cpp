#include "ui/pages/BluetoothStep.h"

#include "ui/design/Brand.h"
#include "ui/components/Card.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/StepHeader.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/BluetoothModel.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/WidgetSlot.h"

namespace velotrine {

BluetoothStep::BluetoothStep(AppState& state, QWidget* parent)
    : Page(state, parent),
      otherEngine_(new WidgetSlot()),
      permission_(PageParts::checkRow({})),
      power_(PageParts::checkRow({})),
      fix_(new FixButton(state, Fix::allowBluetooth, QString())),
      hint_(new TextLabel(QStringLiteral("macOS asks: \u201CVelotrine would like to use Bluetooth.\u201D Click Allow."),
                          {Brand::sans(hintSize), Brand::muted})),
      hintArea_(PageParts::belowMargin(hint_, hintTopMargin)) {
    column()->addWidget(new StepHeader(QStringLiteral("Step 1 of 6"), QStringLiteral("Allow Bluetooth"),
                                       QStringLiteral("Velotrine shows up on your iPhone as a Bluetooth keyboard and mouse. That's how "
                                                      "your AI taps and types, the same way a real keyboard would.")));
    column()->addWidget(otherEngine_);
    column()->addWidget(new Card(PageParts::rows({permission_, power_}, rowSpacing)));
    column()->addSpacing(cardBottomMargin);
    column()->addLayout(PageParts::buttonRow({fix_}, buttonSpacing));
    column()->addWidget(hintArea_);
    follow();
}

void BluetoothStep::refresh() {
    const BluetoothModel model = BluetoothModel::of(state());
    PageParts::showOtherEngine(*otherEngine_, state(), model.otherEngine);
    PageParts::show(*permission_, model.permission);
    PageParts::show(*power_, model.power);
    PageParts::show(*fix_, model.fix);
    hintArea_->setVisible(model.permissionHint);
}

QWidget* BluetoothStep::otherEngine() const { return otherEngine_->held(); }

bool BluetoothStep::showsHint() const { return !hintArea_->isHidden(); }

} // namespace velotrine
