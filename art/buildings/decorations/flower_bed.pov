// Rings of flowers round an urn.
Lawn(1)
union {
  Drum(0, .42, .035, Soil)
  #for (Turn, 0, 345, 15) Ball(vrotate(<.43, .02, 0>, y * Turn), <.05, .04, .05>, Vary(Paving, .12)) #end
  #for (Ring, 0, 3)
    #for (Turn, 0, 359, 360 / (38 - Ring * 7))
      Flower(vrotate(<.35 - Ring * .065, .03 + Ring * .018, 0>, y * Turn), (Ring < 2 ? Red : (Ring = 2 ? Trim : Yellow)))
    #end
  #end
  Taper(0, .07, .03, .2, Trim)
  Taper(y * .2, .03, .1, .08, Trim)
  RoseBush(y * .26, .095, Pink)
  Put(.5, .5, 0)
}
