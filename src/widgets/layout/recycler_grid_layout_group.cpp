/*
 * Shows a long grid with a limited set of instances. Each slot pairs an instance with the element
 * it stands for, counted from _startIndex; scrolling moves that index, and slots whose element
 * changes go through the init callback again. The frame is sized for all elements and instances
 * are placed by their element's number, so the grid scrolls as if it were complete. Every Init
 * restarts the state, fills the slots and then updates the instances.
 */
#include "widgets/layout/recycler_grid_layout_group.h"

#include "core/components/object_pool.h"
#include "core/numbers/math_utils.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

int DivideRoundingUp(int count, int per) {
    return (count + per - 1) / per;
}

} // namespace

RecyclerGridLayoutGroup::RecyclerGridLayoutGroup(const Settings& settings, ObjectPool* objectPool)
    : _settings(settings), _objectPool(objectPool) {
    // At least 1, because the constraint count serves as a divisor when lines are counted.
    _settings.constraintCount = std::max(settings.constraintCount, 1);
    _settings.recyclerChildCount = std::max(settings.recyclerChildCount, 1);
}

void RecyclerGridLayoutGroup::Init(int maxChildren, ObjectPool& objectPool, InitCallback initCallback) {
    _objectPool = objectPool;
    Init(maxChildren, std::move(initCallback));
}

void RecyclerGridLayoutGroup::Init(int maxChildren, InitCallback initCallback) {
    if (!_objectPool) throw std::logic_error("The recycler has no pool to take its instances from.");
    Restart(maxChildren, std::move(initCallback));
    // A short pool is only reported; the full number is popped from it all the same.
    CheckInstanceCount(_objectPool->AvailableInstances(), false);
    for (int count = 0; count < RecyclerChildCount(); ++count) _slots.push_back({_objectPool->Pop(Object())});
    UpdateInstances();
}

void RecyclerGridLayoutGroup::Init(int maxChildren, std::span<SceneObject* const> instances,
                                   InitCallback initCallback) {
    Restart(maxChildren, std::move(initCallback));
    CheckInstanceCount(int(instances.size()), true);
    for (SceneObject* instance : instances) _slots.push_back({instance});
    UpdateInstances();
}

void RecyclerGridLayoutGroup::Restart(int maxChildren, InitCallback initCallback) {
    SetMaxChildren(maxChildren);
    _initCallback = std::move(initCallback);
    // Back to the unscrolled state; if the frame is scrolled at that moment, the next late frame
    // sees the difference from 0 and can move the window.
    _lastPosition = 0;
    _startIndex = 0;
}

void RecyclerGridLayoutGroup::CheckInstanceCount(int found, bool isError) const {
    if (found >= RecyclerChildCount()) return;
    Log::Write(
        isError ? LogLevel::Error : LogLevel::Warning,
        fmt::format("Insufficient elements available. Expected {} elements, found {}", RecyclerChildCount(), found));
}

void RecyclerGridLayoutGroup::PushInstances() {
    for (const Slot& slot : std::exchange(_slots, {}))
        if (_objectPool && slot.instance) _objectPool->Push(*slot.instance);
}

Axis RecyclerGridLayoutGroup::ScrollAxis() const {
    return Constraint() == RecyclerConstraint::FixedColumnCount ? Axis::Vertical : Axis::Horizontal;
}

void RecyclerGridLayoutGroup::ScrollToElement(int index) {
    const float position = Step(ScrollAxis()) * float(std::clamp(index, 0, _maxChildren - 1));
    Vec2 anchored = Frame().AnchoredPosition();
    anchored[Index(ScrollAxis())] = ScrollAxis() == Axis::Vertical ? position : -position;
    Frame().SetAnchoredPosition(anchored);
}

void RecyclerGridLayoutGroup::OnLateFrame() {
    if (_slots.empty() || _maxChildren == RecyclerChildCount()) return;
    const Vec2 anchored = Frame().AnchoredPosition();
    const float position = ScrollAxis() == Axis::Vertical ? anchored.y : -anchored.x;
    if (MathUtils::Approximately(position, _lastPosition)) return;
    _lastPosition = position;

    const float step = Step(ScrollAxis());
    // Starts one line before the first visible one. With 3 columns, a step of 100 and a position
    // of 250, this is floor(1.5 * 3) = 4, while row 2 with element 6 is the first in view.
    const float first = std::floor((position - step) / step * float(ConstraintCount()));
    const int start = int(std::clamp(first, 0.0f, float(std::max(0, _maxChildren - RecyclerChildCount()))));
    if (std::exchange(_startIndex, start) != start) UpdateInstances();
}

void RecyclerGridLayoutGroup::UpdateInstances() {
    if (_initCallback) {
        CheckInstanceCount(int(_slots.size()), false);
        for (int index = 0; index < int(_slots.size()); ++index) {
            SceneObject* instance = _slots[index].instance.Get();
            if (!instance) continue;
            instance->SetActive(index < RecyclerChildCount());
            const int element = _startIndex + index;
            // The callback runs only when the slot's element has changed, and hides the instance
            // by returning false. A start going from 4 to 5 gives slot 0 element 5 and slot 1
            // element 6, so each slot is filled anew.
            if (std::exchange(_slots[index].element, element) != element && !_initCallback(*instance, element))
                instance->SetActive(false);
        }
    }
    Arrange(Axis::Horizontal);
    Arrange(Axis::Vertical);
}

int RecyclerGridLayoutGroup::CellCount(Axis axis) const {
    // Ten children in 3 columns make 4 rows, the last one partly filled.
    return axis == ScrollAxis() ? DivideRoundingUp(_maxChildren, ConstraintCount()) : ConstraintCount();
}

LayoutSizes RecyclerGridLayoutGroup::Measure(Axis axis) const {
    // The last cell has no gap after it, so one spacing is taken off; without children this can
    // fall below 0, hence the limit below.
    const float length = Padding().Total(axis) + float(CellCount(axis)) * Step(axis) - Spacing()[Index(axis)];
    return {std::max(length, 0.0f), std::max(length, 0.0f), 0};
}

void RecyclerGridLayoutGroup::Arrange(Axis axis) {
    Frame().SetSize(axis, Measure(axis).preferred);

    const std::vector<RectTransform*> children = LaidOutChildren();
    const int count = int(children.size());
    const int perLine = CellCount(StartAxis());
    const bool isMainAxis = axis == StartAxis();
    const int used = std::min(CellCount(axis), isMainAxis ? count : DivideRoundingUp(count, perLine));
    const float start = StartOffset(axis, float(used) * Step(axis) - Spacing()[Index(axis)]);

    for (int index = 0; index < count; ++index) {
        const bool isRecorded = index < int(_slots.size()) && _slots[index].element >= 0;
        const int element = isRecorded ? _slots[index].element : index;
        const int cell = isMainAxis ? element % perLine : element / perLine;
        PlaceChild(*children[index], axis, start + float(cell) * Step(axis), CellSize()[Index(axis)]);
    }
}

} // namespace Mevo
