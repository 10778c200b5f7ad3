// Two floors up already, with a tall crane and a hut for the crew.
#include "site.inc"
Site(4)
Brickwork(1.25, 1.35, 2.3, .95)
Framing(1.25, 1.35, 2.3, 1.45)
Scaffold(1.25, 1.18, 2.3, 3)
union { Crane(3.05, 2, .4, Yellow) Crate(<-1.95, 2.41, 0>, .22) Put(.6, 3.35, 200) }
union { FlatHouse(.5, .46, .9, Boards(Blue), Steel) Door(.25, Yellow) LeftWindows(.9, 2, .16, 1) Put(.3, 1.7, 0) }
Taper(<.6, 0, .95>, .33, .01, .3, Sand)
Mixer(1.2, .55)
#for (X, 1.8, 2.5, .3) BrickStack(X, .45) #end
object { Lorry(Orange) Put(3.3, .45, 0) }
LogPile(<2.7, 0, .7>, .35, .04, 4)
TrafficCone(.3, .3)
Builder(.85, .4)
Builder(1.55, .85)
