// A heap of sand, the first courses of bricks and a small frame.
#include "site.inc"
Site(1)
Brickwork(.42, .42, .45, .2)
Framing(.42, .42, .45, .42)
Taper(<.22, 0, .72>, .14, .01, .15, Sand)
Mixer(.72, .24)
TrafficCone(.2, .2)
