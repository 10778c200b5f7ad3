// Anything that covers an area of the island's grid.
#pragma once

#include "engine/events/event.h"
#include "values/element_type.h"
#include "values/grid.h"

namespace Mevo {

class IGridObject : public Receiver {
public:
    virtual ~IGridObject() = default;

    /// The surface it needs; None for any.
    virtual Mevo::ElementType ElementType() const = 0;
    virtual GridArea Area() const = 0;
    virtual bool IsFlipped() const = 0;

    /// After its area has changed.
    Event<IGridObject&> MovedEvent;
    Event<IGridObject&> FlippedEvent;
};

} // namespace Mevo
