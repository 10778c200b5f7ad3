// A maze with a little temple for those who find the middle.
Lawn(3)
box { <.15, 0, .15>, <2.85, .005, 2.85> Mottle(Paving * .96, Sand, .05) }
Paved(1.3, 0, 1.7, .2, Paving)
Hedge(.15, .15, 1.25, .15)
Hedge(1.75, .15, 2.85, .15)
Hedge(.15, .15, .15, 2.85)
Hedge(2.85, .15, 2.85, 2.85)
Hedge(.15, 2.85, 2.85, 2.85)
Hedge(.55, .55, 2.45, .55)
Hedge(.55, .55, .55, 1.6)
Hedge(.55, 2, .55, 2.45)
Hedge(.55, 2.45, 2, 2.45)
Hedge(2.45, .55, 2.45, 2.45)
Hedge(2, .15, 2, .55)
Hedge(1.3, 2.45, 1.3, 2.85)
Hedge(.95, .95, 1.3, .95)
Hedge(1.7, .95, 2.05, .95)
Hedge(.95, .95, .95, 2.05)
Hedge(2.05, .95, 2.05, 2.05)
Hedge(.95, 2.05, 2.05, 2.05)
Hedge(.55, 1.25, .95, 1.25)
union {
  Drum(0, .32, .06, Trim)
  #for (Turn, 15, 330, 60) Column(vrotate(<.24, .06, 0>, y * Turn), .024, .5) #end
  Dome(y * .59, .28, .24, Copper)
  Taper(y * .06, .06, .04, .14, Stone)
  sphere { y * .26, .06 Gloss(Gold) }
  Put(1.5, 1.5, 0)
}
#for (X, .15, 2.9, 2.7) #for (Z, .15, 2.9, 2.7) Topiary(<X, .08, Z>) #end #end
#for (Turn, 0, 180, 18) RoseBush(<1.5, .2, .15> + vrotate(x * .25, z * Turn), .06, Pink) #end
Person(<.35, 0, 1.9>, Red) Person(<2.25, 0, .78>, Yellow)
