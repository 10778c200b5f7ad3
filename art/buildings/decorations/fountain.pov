// Three basins and a golden fish, in a square of flowers.
Square(2, Paving) Circus(1, 1, .82, Cobble * 1.08)
union {
  Basin(0, .66, .14)
  Taper(0, .14, .06, .4, Trim)
  Taper(y * .34, .06, .33, .08, Trim)
  Basin(y * .42, .35, .05)
  Taper(y * .44, .07, .035, .28, Trim)
  Taper(y * .68, .035, .16, .05, Trim)
  Basin(y * .73, .18, .04)
  Jets(y * .76, .27, .12, .3, 6)
  #for (Turn, 0, 320, 40) union { Jets(<.33, .47, 0>, .2, .07, .34, 1) rotate y * Turn } #end
  object { Fish(Gold) scale .45 rotate -z * 40 rotate y * 45 translate <-.04, 1.02, .04> }
  Put(1, 1, 0)
}
#for (X, .2, 1.8, 1.6)
  #for (Z, .2, 1.8, 1.6)
    Drum(<X, 0, Z>, .15, .05, Trim)
    RoseBush(<X, .03, Z>, .12, (abs(X - Z) < 1 ? Red : Yellow))
  #end
#end
