#pragma once

#include "platform/component/Component.h"

#include <QColor>
#include <QList>
#include <QQmlComponent>
#include <QVector2D>

#include <vector>

// Pieces of coloured paper thrown up from the effect's top edge, falling under
// gravity and fading out on the game clock; the effect removes itself when the
// last paper has faded. The template gives the paper's look and its colours.
class ConfettiEffect : public Component {
    Q_OBJECT
    QML_ELEMENT
    // One paper; instances are made under the effect and tinted through their "color".
    Q_PROPERTY(QQmlComponent* paper MEMBER paper_ FINAL)
    Q_PROPERTY(QList<QColor> colors MEMBER colors_ FINAL)
    Q_PROPERTY(int count MEMBER count_ FINAL)
    // Seconds from the throw to the end of the fade.
    Q_PROPERTY(float duration MEMBER duration_ FINAL)
    // View units/s^2.
    Q_PROPERTY(float gravity MEMBER gravity_ FINAL)
    // Largest start speed sideways and upward, view units/s.
    Q_PROPERTY(float spread MEMBER spread_ FINAL)
    Q_PROPERTY(float rise MEMBER rise_ FINAL)

public:
    using Component::Component;

    // The papers in flight (empty before the start and after the end).
    int PaperCount() const { return int(papers_.size()); }

protected:
    void Start() override;
    void Update() override;

private:
    struct Paper {
        QQuickItem* item;
        QVector2D start;
        QVector2D velocity;
        float spin; // degrees per second
    };

    QQmlComponent* paper_ = nullptr;
    QList<QColor> colors_;
    int count_ = 60;
    float duration_ = 2.0f;
    float gravity_ = 900.0f;
    float spread_ = 300.0f;
    float rise_ = 500.0f;
    std::vector<Paper> papers_;
    float elapsed_ = 0.0f;
};
