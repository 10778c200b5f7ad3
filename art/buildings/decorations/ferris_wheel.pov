// Twelve cabins, with a view of the whole island.
Square(3, Paving)
box { <.6, 0, 1.15>, <2.6, .1, 2.15> Planks(Pine) }
union { Steps(1.3, 1.9, .1, 2, Pine) translate z * 1.15 }
#declare Cabins = array[6] { Red, Orange, Yellow, Leaf, Blue, Plum }
union {
  #for (Z, -.17, .2, .34)
    torus { 1.25, .024 rotate x * 90 translate z * Z Paint(Trim) }
    torus { .8, .016 rotate x * 90 translate z * Z Paint(Red) }
    #for (X, -.75, .8, 1.5) Rod(z * Z * 1.4, <X, -1.7, Z * 2.4>, .04, Teal) #end
    Rod(<-.44, -1, Z * 1.98>, <.44, -1, Z * 1.98>, .025, Teal)
    #for (Turn, 0, 330, 30) Rod(z * Z, z * Z + vrotate(x * 1.25, z * Turn), .012, Trim) #end
  #end
  #for (Turn, 0, 355, 10) sphere { vrotate(x * 1.25, z * Turn) - z * .195, .022 Glow(Yellow) } #end
  #for (I, 0, 11)
    union {
      Rod(-z * .17, z * .17, .012, Trim)
      Taper(-y * .11, .15, .01, .09, Cabins[mod(I, 6)])
      Drum(-y * .25, .01, .2, Trim)
      cone { -y * .35, .09, -y * .23, .135 Gloss(Cabins[mod(I, 6)]) }
      Hoop(-y * .23, .13, .012, Trim)
      #if (mod(I, 3)) Ball(<-.05, -.19, -.05>, .032, <250, 204, 168>) #end
      translate vrotate(x * 1.25, z * I * 30)
    }
  #end
  Rod(-z * .28, z * .28, .09, Teal)
  object { Star(Gold) scale .46 translate -z * .3 }
  translate <1.55, 1.8, 1.65>
}
union {
  cylinder { 0, y * .42, .19 Gores(Red, 8) }
  ConeRoof(y * .42, .25, .25, Blue)
  union { ArchWindow(0, .16, .13, .18) OnRound(0, .19, 45) }
  Put(2.55, .45, 0)
}
Railing(<.62, .1, 1.17>, <1.28, .1, 1.17>, Trim)
Railing(<1.92, .1, 1.17>, <2.58, .1, 1.17>, Trim)
Person(<1.6, 0, .7>, Blue) Person(<1.85, 0, .5>, Red) Person(<.6, 0, .55>, Leaf)
#for (I, 0, 4)
  Rod(<.56, .15, .55>, <.45 + I * .05, .5 + .08 * mod(I, 2), .62 - I * .05>, .002, Trim)
  sphere { <.45 + I * .05, .54 + .08 * mod(I, 2), .62 - I * .05>, .05 Gloss(Cabins[I]) }
#end
Green(.08, 1.9, .5, 2.92)
Tree(<.29, 0, 2.65>, .7, Leaf)
Bed(.9, .1, 1.4, .32, Red)
