// The content of a long scrolling list of equal cells, shown with a few instances that are moved and refilled.
#pragma once

#include "engine/events/delegate.h"
#include "engine/ui/layout.h"

#include <span>
#include <vector>

namespace Mevo {

class ObjectPool;

/// Sits on a scroll view's content, which it sizes as if every element existed. The content is anchored, and has its
/// pivot, at the top left.
class RecyclerGridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0 };
    /// Fixed columns scroll vertically, fixed rows horizontally.
    enum class RecyclerConstraint { FixedColumnCount = 0, FixedRowCount = 1 };

    struct Settings {
        Axis startAxis = Axis::Horizontal;
        Vec2 cellSize{100, 100};
        Vec2 spacing{0, 0};
        RecyclerConstraint constraint = RecyclerConstraint::FixedColumnCount;
        int constraintCount = 2;
        int recyclerChildCount = 2;
    };

    /// Fills an instance for an element, and tells whether to show it.
    using InitCallback = Delegate<bool(SceneObject& instance, int index)>;

    explicit RecyclerGridLayoutGroup(const Settings& settings, ObjectPool* objectPool = nullptr);

    /// Each adds to the instances already held: call PushInstances before initialising again.
    void Init(int maxChildren, InitCallback initCallback);
    void Init(int maxChildren, ObjectPool& objectPool, InitCallback initCallback);
    void Init(int maxChildren, std::span<SceneObject* const> instances, InitCallback initCallback);
    void PushInstances();

    /// One step for each element, whatever the number of columns or rows.
    void ScrollToElement(int index);

    Corner StartCorner() const { return Corner::UpperLeft; }
    Axis StartAxis() const { return _settings.startAxis; }
    RecyclerConstraint Constraint() const { return _settings.constraint; }
    Vec2 CellSize() const { return _settings.cellSize; }
    Vec2 Spacing() const { return _settings.spacing; }
    int ConstraintCount() const { return _settings.constraintCount; }
    int RecyclerChildCount() const { return _settings.recyclerChildCount; }
    int MaxChildren() const { return _maxChildren; }

    void SetCellSize(Vec2 size) { Change(_settings.cellSize, size); }
    void SetSpacing(Vec2 spacing) { Change(_settings.spacing, spacing); }
    /// The counts are at least 1.
    void SetConstraintCount(int count) { Change(_settings.constraintCount, glm::max(count, 1)); }
    void SetRecyclerChildCount(int count) { Change(_settings.recyclerChildCount, glm::max(count, 1)); }
    void SetMaxChildren(int count) { Change(_maxChildren, glm::max(count, 1)); }

    LayoutSizes Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

private:
    struct Slot {
        Handle<SceneObject> instance;
        int element = -1;
    };

    template <class T>
    void Change(T& setting, T value) {
        if (std::exchange(setting, value) != value) MarkDirty();
    }

    // After the scroll view has moved the content, so that no frame shows a gap.
    void OnLateFrame() override;

    void Restart(int maxChildren, InitCallback initCallback);
    void UpdateInstances();
    void CheckInstanceCount(int found, bool isError) const;
    Axis ScrollAxis() const;
    float Step(Axis axis) const { return (CellSize() + Spacing())[Index(axis)]; }
    int CellCount(Axis axis) const;

    Settings _settings;
    Handle<ObjectPool> _objectPool;
    InitCallback _initCallback;
    std::vector<Slot> _slots;
    int _maxChildren = 1;
    int _startIndex = 0;
    float _lastPosition = 0;
};

} // namespace Mevo
