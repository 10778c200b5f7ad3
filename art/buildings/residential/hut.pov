// One room, a stovepipe and the day's catch hung up to dry.
Lawn(1)
union {
  GableHouse(.52, .46, .56, .3, Clapboard(Ochre), Slate)
  Door(.26, Barn) LifeRing(.26, .55)
  union { ShutteredWindow(.28, .16, Teal) OnLeft(.56) }
  Drum(<.15, .55, .4>, .028, .34, Iron) Taper(<.15, .9, .4>, .055, 0, .05, Iron)
  Put(.38, .34, 0)
}
SteppingStones(.64, .07, .64, .17)
#for (Z, .1, .5, .36) Drum(<.13, 0, Z>, .012, .3, Timber) #end
Rod(<.13, .29, .07>, <.13, .29, .49>, .009, Timber)
#for (Z, .19, .4, .09) object { Fish(Blue) scale .16 rotate z * 90 rotate y * 70 translate <.13, .2, Z> } #end
Barrel(<.88, 0, .18>) Bush(<.14, 0, .86>, .1, Leaf) Rock(<.33, 0, .12>, .06)
