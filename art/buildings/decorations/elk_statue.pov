// The king of the forest, in gilded bronze.
Lawn(2)
Circus(1, 1, .72, Paving)
Paved(.82, 0, 1.18, .35, Paving)
Paved(0, .82, .35, 1.18, Paving)
box { <.52, 0, .68>, <1.48, .08, 1.32> Ashlar(Stone) }
box { <.6, 0, .76>, <1.4, .34, 1.24> Ashlar(Cobble) }
Block(<.57, .34, .73>, <1.43, .38, 1.27>, Trim)
Block(<.86, .15, .75>, <1.14, .27, .8>, Gold)
union {
  #for (X, -.17, .25, .4)
    #for (Z, -.06, .07, .12)
      sphere_sweep { linear_spline 3, <X + Z * .5, .01, Z>, .026, <X + .02 + Z * .3, .2, Z>, .022, <X, .42, Z>, .055 }
    #end
  #end
  sphere_sweep { linear_spline 4, <.2, .46, 0>, .115, <-.13, .5, 0>, .145, <-.31, .64, 0>, .07, <-.37, .68, 0>, .065 }
  sphere_sweep { linear_spline 2, <-.37, .68, 0>, .06, <-.52, .62, 0>, .048 }
  cone { <-.38, .62, 0>, .03, <-.38, .5, 0>, 0 }
  #for (Side, -1, 1, 2)
    union {
      cylinder { 0, z * .12, .016 }
      sphere { 0, 1 scale <.095, .016, .11> translate z * .18 }
      #for (Turn, -70, 70, 35) cone { z * .18, .028, z * .18 + vrotate(<0, .07, .19>, y * Turn), .006 } #end
      rotate -x * 28 scale <1, 1, Side> translate <-.34, .72, 0>
    }
  #end
  Gloss(<226, 168, 72>) rotate y * 8 translate <1.02, .38, 1>
}
Fir(<.26, 0, 1.74>, .8) Fir(<1.75, 0, .25>, .7) Bed(.08, .08, .42, .42, Red)
