#pragma once

#include "platform/component/Component.h"
#include "platform/tween/Tween.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// A progress widget: a fraction shown as a whole percentage in a label and as
// the fill of its bars, with an in-progress and a completed look. The bars
// are content of the template: they bind their fill (a width, a scale) to
// fillAmount.
class ProcessView : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* rootProcessing READ rootProcessing WRITE setRootProcessing NOTIFY rootProcessingChanged)
    Q_PROPERTY(QQuickItem* rootCompleted READ rootCompleted WRITE setRootCompleted NOTIFY rootCompletedChanged)
    Q_PROPERTY(QQuickItem* percentLabel READ percentLabel WRITE setPercentLabel NOTIFY percentLabelChanged)
    Q_PROPERTY(QString formatPercent READ formatPercent WRITE setFormatPercent NOTIFY formatPercentChanged)
    Q_PROPERTY(qreal fillAmount READ fillAmount NOTIFY percentChanged)
    Q_PROPERTY(qreal percent READ Percent NOTIFY percentChanged)

public:
    explicit ProcessView(QQuickItem* parent = nullptr);

    QQuickItem* rootProcessing() const { return rootProcessing_; }
    void setRootProcessing(QQuickItem* item);
    QQuickItem* rootCompleted() const { return rootCompleted_; }
    void setRootCompleted(QQuickItem* item);
    // A text item: its "text" property gets the formatted percentage.
    QQuickItem* percentLabel() const { return percentLabel_; }
    void setPercentLabel(QQuickItem* item);
    // "{0}" stands for the whole percentage.
    QString formatPercent() const { return formatPercent_; }
    void setFormatPercent(const QString& format);
    // The bars' fill, 0 to 1: the fraction last set up.
    qreal fillAmount() const { return percent_; }

    // The fraction shown, 0 to 1.
    float Percent() const { return percent_; }

    // Shows `percent` (the label truncates it to a whole percentage: 0.999 shows 99) in the in-progress look.
    Q_INVOKABLE void SetupProcessing(float percent);
    // Plays from the current fraction to `percent` over `anim` seconds, showing every step.
    TweenHandle ProcessingSmoothly(float percent, float anim);
    // The completed look; the fraction and the label keep their values.
    Q_INVOKABLE void SetupCompleted();

signals:
    void rootProcessingChanged();
    void rootCompletedChanged();
    void percentLabelChanged();
    void formatPercentChanged();
    void percentChanged();

private:
    QPointer<QQuickItem> rootProcessing_;
    QPointer<QQuickItem> rootCompleted_;
    QPointer<QQuickItem> percentLabel_;
    QString formatPercent_ = QStringLiteral("{0}%");
    float percent_ = 0;
};
