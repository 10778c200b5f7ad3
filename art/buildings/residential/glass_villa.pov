// Timber, white slabs and glass, stacked crosswise above a pool.
Lawn(3)
box { <.15, 0, .15>, <2.1, .012, 1.5> Planks(Pine * 1.08) }
Pool(.3, .3, 1.55, 1)
union {
  FlatHouse(2.1, .52, 1.15, Bricks(Stone * 1.1), Grass)
  Panes(.65, .07, 1.1, .38, 4, 1, Iron) Door(1.6, Orange)
  union { Panes(.575, .07, .9, .38, 3, 1, Iron) OnLeft(1.15) }
  Railing(<0, .58, 0>, <.85, .58, 0>, Steel)
  Railing(<0, .58, 0>, <0, .58, 1.15>, Steel)
  CafeTable(<.4, .55, .55>, Orange)
  union {
    box { 0, <1.05, .52, 1.5> Boards(Pine) }
    Block(<-.04, -.04, -.12>, <1.09, .02, 1.54>, Trim)
    FlatRoof(1.05, .52, 1.5, Cobble)
    Panes(.525, .08, .88, .36, 3, 1, Trim)
    union { Panes(.95, .12, .8, .28, 3, 1, Trim) Porthole(.27, .28, .09) OnLeft(1.5) }
    #for (Z, .2, 1.2, .42)
      box { 0, <.75, .02, .3> rotate -x * 22 translate <.15, .58, Z> Flagstones(Navy * 1.2, .125) }
    #end
    translate <.95, .6, -.38>
  }
  Drum(<1, 0, -.4>, .02, .58, Trim) Drum(<1.95, 0, -.4>, .02, .58, Trim)
  Put(.7, 1.6, 0)
}
Paved(2.2, 0, 2.8, 1.6, Cobble) object { Car(Red) Put(2.5, .55, -90) }
Lounger(<1.8, .01, .45>, Teal)
Lounger(<1.8, .01, .7>, Teal)
Parasol(<1.85, 0, .98>, Teal)
torus { .07, .028 Gores(Red, 4) translate <.8, .035, .6> }
Birch(<.3, 0, 2.65>, 1.15)
Birch(<.28, 0, 2.1>, .85)
Bush(<.3, 0, 1.7>, .11, Leaf)
