// A timber frame going up on its footings.
#include "site.inc"
Site(2)
Brickwork(.6, .75, 1.1, .22)
Framing(.6, .75, 1.1, .62)
Scaffold(.6, .58, 1.1, 1)
Taper(<.3, 0, 1.65>, .2, .01, .2, Sand)
Mixer(.3, .95)
BrickStack(1.65, .28)
TrafficCone(.25, .25)
Builder(.85, .3)
