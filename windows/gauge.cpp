// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gauge.h"

#include "kalmirlook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace {

// What a screen reader learns of a gauge: a progress bar of 0 to 100 with its percentage.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(Gauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    // This object is returned cast to its value-interface base, so screen readers call
    // currentValue() and the limits below on it.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return gaugeText(gauge()->value());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return gauge()->value(); }
    void setCurrentValue(const QVariant&) override {} // the user cannot change a gauge
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

private:
    Gauge* gauge() const { return static_cast<Gauge*>(widget()); }
};

// The factory answers only for widgets whose meta-object class name is "Gauge". For every other
// object it returns nullptr, and Qt asks its next factory or uses its own interface.
QAccessibleInterface* gaugeAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("Gauge") && object != nullptr && object->isWidgetType())
        return new GaugeAccessible(static_cast<Gauge*>(object));
    return nullptr;
}

} // namespace

int gaugeFillWidth(int value, int innerWidth) {
    // The value is clamped first, so the fill never exceeds innerWidth. Integer division
    // truncates: value 45 with innerWidth 158 gives 158 * 45 / 100 = 7110 / 100 = 71 pixels.
    return innerWidth * std::clamp(value, 0, 100) / 100;
}

QString gaugeText(int value) {
    return QStringLiteral("%1%").arg(value);
}

Gauge::Gauge(QWidget* parent)
    : QWidget(parent) {
    // The static local's initializer runs once per process, at the first Gauge, so the factory is
    // installed only once however many gauges are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(gaugeAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // NoFocus keeps Tab from ever stopping on a gauge.
    setFocusPolicy(Qt::NoFocus);
    // Crisp glyphs: every text pixel is the exact inverse of the bar beneath it.
    QFont textFont = kalmirFont(11);
    textFont.setStyleStrategy(QFont::NoAntialias);
    setFont(textFont);
    resize(sizeHint());
}

void Gauge::setValue(int value) {
    const int limited = std::clamp(value, 0, 100);
    // A value equal to the current one after clamping neither repaints nor notifies. For example,
    // setValue(150) on a gauge already at 100 does nothing.
    if (limited == value_)
        return;
    value_ = limited;
    update();
    // Screen readers are told of each real change, with the clamped value.
    QAccessibleValueChangeEvent changed(this, value_);
    QAccessible::updateAccessibility(&changed);
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);

    p.setPen(Qt::black);
    // A one-pixel pen draws the rectangle one pixel past its right and bottom edges, so the
    // rectangle is shrunk by one to keep the border inside the widget. For 160 x 18 the inner area
    // is 158 x 16.
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    p.fillRect(inner, Qt::white);
    p.fillRect(
        QRect(inner.left(), inner.top(), gaugeFillWidth(value_, inner.width()), inner.height()),
        QColor(255, 0, 0));

    // White in difference mode turns white into black and red into cyan.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.setPen(Qt::white);
    p.setFont(font());
    // Without antialiasing, each glyph pixel is fully inverted; a partly covered edge pixel would
    // otherwise blend into an in-between colour.
    p.drawText(inner, Qt::AlignCenter, gaugeText(value_));
}
