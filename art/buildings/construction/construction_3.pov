// Walls in their scaffolding, and a crane.
#include "site.inc"
Site(3)
Brickwork(.95, 1.1, 1.6, .55)
Framing(.95, 1.1, 1.6, 1)
Scaffold(.95, .93, 1.6, 2)
union { Crane(2.25, 1.4, .35, Yellow) Crate(<-1.35, 1.69, 0>, .18) Put(.45, 2.45, 200) }
Taper(<.42, 0, 1.5>, .27, .01, .26, Sand)
Mixer(.5, .9)
BrickStack(1.3, .4)
BrickStack(1.6, .4)
object { Lorry(Orange) Put(2.45, .4, 0) }
TrafficCone(.28, .28)
Builder(.9, .5)
