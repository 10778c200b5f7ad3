// In full blossom, with a swing and petals on the grass.
Lawn(1) Taper(<.52, 0, .52>, .065, .04, .45, Timber)
#declare Boughs = array[5] { <.54, .95, .54>, <.3, .72, .72>, <.74, .7, .32>, <.36, .72, .38>, <.7, .78, .7> }
#for (I, 0, 4)
  cone { <.52, .35, .52>, .036, Boughs[I], .016 Paint(Timber) }
  Foliage(Boughs[I], <.2, .15, .2>, 60, .045, Pink * (1 + .03 * mod(I, 2)))
#end
#for (I, 1, 50) Ball(<Between(.08, .92), 0, Between(.08, .92)>, <.016, .006, .016>, Vary(Pink, .1)) #end
#for (Turn, 0, 330, 30) Ball(<.52, .01, .52> + vrotate(x * .14, y * Turn), .035, Vary(Paving, .15)) #end
#for (X, .66, .8, .12) Rod(<X, .12, .3>, <X, .7, .34>, .005, Cream) #end
Block(<.64, .11, .27>, <.8, .125, .33>, Red)
