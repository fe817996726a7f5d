#pragma once

#include "platform/component/Component.h"

#include <QQmlComponent>

// A burst of rays around the effect's centre: they grow out while turning and
// fade away on the game clock; the effect removes itself at the end. The
// template gives a ray's look.
class RadialEffect : public Component {
    Q_OBJECT
    QML_ELEMENT
    // One ray, drawn pointing up from the centre; instances are made under the effect.
    Q_PROPERTY(QQmlComponent* ray MEMBER ray_ FINAL)
    Q_PROPERTY(int count MEMBER count_ FINAL)
    // Seconds from the burst to the end of the fade.
    Q_PROPERTY(float duration MEMBER duration_ FINAL)
    // Degrees the burst turns over its duration.
    Q_PROPERTY(float turn MEMBER turn_ FINAL)

public:
    using Component::Component;

    // The rays shown (empty before the start and after the end).
    int RayCount() const { return int(rays_.size()); }

protected:
    void Start() override;
    void Update() override;

private:
    QQmlComponent* ray_ = nullptr;
    int count_ = 12;
    float duration_ = 1.5f;
    float turn_ = 60.0f;
    std::vector<QQuickItem*> rays_;
    float elapsed_ = 0.0f;
};
