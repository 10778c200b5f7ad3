// A ring of old stones round one carved with a red spiral.
Lawn(1)
#for (Turn, 15, 330, 60)
  Rock(<.5, 0, .5> + vrotate(x * .36, y * Turn), <.085, Between(.2, .3) * (Turn = 135 ? .4 : 1), .085>)
#end
union {
  superellipsoid {
    <.7, .5> scale <.15, .4, .055> translate y * .22 clipped_by { plane { -y, 0 } }
    Mottle(Stone, Cobble, .06)
  }
  #for (T, 0, 1, .01) Ball(<0, .37, -.05> + vrotate(x * (.01 + .095 * T), z * T * 900) * <1, 1.4, 1>, .009, Barn) #end
  Put(.52, .52, 35)
}
#for (I, 1, 16) Flower(<.5, 0, .5> + vrotate(x * Between(.18, .46), y * I * 67), Plum * 1.2) #end
