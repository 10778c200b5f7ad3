// The gauges of the town's people: each is a bar with a figure on it that follows the population.
#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace Mevo {

class Image;
class LocalizedText;
class Population;

class GaugeView : public Component {
public:
    GaugeView(Image& progressbar, LocalizedText& label) : _progressbar(progressbar), _label(label) {}

    void Init(Population& population);

protected:
    /// Subscribes Draw to the totals that the gauge shows.
    virtual void Subscribe() = 0;
    virtual void Draw() = 0;
    /// A part of nothing is empty.
    void ShowShare(std::int64_t part, std::int64_t whole);

    Image& _progressbar;
    LocalizedText& _label;
    Population* _population = nullptr;
};

class PopulationView final : public GaugeView {
public:
    using GaugeView::GaugeView;

private:
    void Subscribe() override;
    void Draw() override;
};

class EmployeesView final : public GaugeView {
public:
    using GaugeView::GaugeView;

private:
    void Subscribe() override;
    void Draw() override;
};

class CommunityView final : public GaugeView {
public:
    using GaugeView::GaugeView;

private:
    void Subscribe() override;
    void Draw() override;
};

class HappinessView final : public GaugeView {
public:
    HappinessView(Image& progressbar, LocalizedText& label, Image& happinessImage)
        : GaugeView(progressbar, label), _happinessImage(happinessImage) {}

private:
    void Subscribe() override;
    void Draw() override;

    Image& _happinessImage;
};

} // namespace Mevo
