// Columns, a gilded dome and a coin that nobody could pocket.
Square(3, Cobble * 1.08)
box { <.55, 0, .7>, <2.85, .15, 2.85> Ashlar(Stone * 1.1) }
union { Steps(1.1, 2.3, .15, 4, Cobble * 1.12) translate z * .7 }
union {
  FlatHouse(2, 1.3, 1.55, Ashlar(Cream), Copper * .9) Band(2, 1.15, 1.55, Trim)
  Gate(1, .34, .6, Navy)
  Portico(1, 1.3, 1, .4, 6, Copper)
  ArchWindow(.19, .25, .16, .6)
  ArchWindow(1.81, .25, .16, .6)
  union {
    ArchWindows(1.55, 4, .25, .19, .62)
    #for (X, .39, 1.2, .388) Column(<X, 0, -.04>, .038, 1.14) #end
    OnLeft(1.55)
  }
  Railing(<0, 1.37, 0>, <0, 1.37, 1.55>, Trim)
  Railing(<0, 1.37, 0>, <.4, 1.37, 0>, Trim)
  Railing(<1.6, 1.37, 0>, <2, 1.37, 0>, Trim)
  Turret(<1, 1.3, .85>, .46, .5, 1, Ashlar(Cream))
  Dome(<1, 1.83, .85>, .48, .5, Gold)
  translate <.7, .15, 1.2>
}
union {
  box { <-.16, 0, -.12>, <.16, .14, .12> Ashlar(Stone) }
  union {
    cylinder { -z * .04, z * .04, .25 Gloss(Gold) }
    torus { .24, .03 rotate x * 90 translate -z * .03 Gloss(Yellow) }
    object { Star(Cream) scale .32 translate -z * .04 }
    translate y * .39
  }
  Put(2.68, .33, 35)
}
#for (Z, 1, 2.8, .55) Topiary(<.3, 0, Z>) #end
object { Van(Navy, Steel) Put(.6, .3, 0) }
Lamp(<1.02, 0, .55>)
Person(<1.7, 0, .25>, Iron)
