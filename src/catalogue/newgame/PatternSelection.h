#pragma once

#include "platform/component/Component.h"
#include "services/dialogs/Pool.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class PatternConfig;
class PatternSelectionItem;

// The cut patterns a puzzle offers, one toggle each, taken from a pool. The
// toggles exclude each other, and the selection follows the last one turned
// on. Its own item is its canvas group.
class PatternSelection : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Pool* pool READ pool WRITE setPool NOTIFY poolChanged FINAL)

public:
    using Component::Component;

    Pool* pool() const { return pool_; }
    void setPool(Pool* pool);

    // Told the pattern the player selects; may be empty.
    std::function<void(const PatternConfig*)> OnChangePattern;

    // In the order of the patterns offered.
    const std::vector<PatternSelectionItem*>& Items() const { return items_; }

    // Appends a toggle for each pattern name; a name no pattern has is logged and skipped.
    void Setup(const std::vector<QString>& patternNames);
    // Turns on exactly the toggles whose pattern is named `defaultPattern`.
    void SetDefaultPatter(const QString& defaultPattern);
    void OnSelectPattern(PatternSelectionItem* item);
    // Shown and taking taps, or transparent and letting taps through.
    void Visible(bool enable);

signals:
    void poolChanged();

private:
    void OnItemOn(PatternSelectionItem* item);

    QPointer<Pool> pool_;
    std::vector<PatternSelectionItem*> items_;
};
