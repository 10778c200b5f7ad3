// A blue shed with the catch on ice and a great salmon on the ridge.
Square(2, Cobble)
union {
  House(1.3, .68, .9, .36, Boards(Blue), Steel * .9)
  ShopWindow(.1, .8, Sky) Awning(.05, .86, .58, Navy) Door(1.07, Trim)
  union { Window(.28, .24) LifeRing(.66, .36) Porthole(.45, .78, .06) OnLeft(.9) }
  #for (X, .45, .9, .4) Drum(<X, 1, .45>, .015, .25, Iron) #end
  object { Fish(Coral) scale 1.05 rotate -z * 10 rotate y * 22 translate <.58, 1.36, .45> }
  Put(.55, .9, 0)
}
union {
  box { 0, <.8, .14, .28> Boards(Trim) }
  box { <.02, .14, .02>, <.78, .155, .26> Mottle(Sky, Trim, .02) }
  #for (I, 0, 5)
    object { Fish((mod(I, 2) ? Coral : Blue)) scale .21 rotate <70, 80, 0> translate <.09 + I * .125, .175, .15> }
  #end
  Put(.55, .3, 0)
}
Barrel(<1.62, 0, .3>)
Barrel(<1.78, 0, .36>)
object { Bird(Trim) rotate y * 20 translate <1.62, .15, .3> }
Crate(<.3, 0, 1.7>, .2)
Crate(<.3, 0, 1.46>, .17)
Crate(<.3, .2, 1.68>, .15)
object { Anchor(Navy) Put(.24, .75, 70) }
#for (I, 0, 2) Ball(<.2 + .1 * mod(I, 2), .05, 1.05 + I * .08>, .05, (I = 1 ? Trim : Orange)) #end
