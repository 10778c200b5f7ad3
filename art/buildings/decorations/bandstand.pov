// Eight columns, a striped roof and a band of three.
Lawn(2) Circus(1.05, 1.05, .88, Paving)
union {
  cylinder { 0, y * .16, .62 Bricks(Brick) }
  cylinder { y * .16, y * .18, .64 Planks(Pine) }
  #for (I, 0, 7)
    #declare Foot = vrotate(<.57, .18, 0>, y * (22.5 + I * 45));
    #declare Next = vrotate(Foot, y * 45);
    Column(Foot, .022, .72) Bunting(Foot + y * .68, Next + y * .68)
    #if (I != 2) Railing(Foot, Next, Trim) #end
  #end
  union { cone { y * .93, .7, y * 1.12, .3 } cone { y * 1.12, .3, y * 1.38, .03 } Gores(Teal, 8) }
  Drum(y * .88, .68, .05, Trim)
  Hoop(y * .93, .69, .018, Gold)
  Flag(y * 1.36, .35, Red)
  union { Steps(-.19, .19, .17, 3, Cobble) OnRound(0, .6, 45) }
  Person(<-.25, .18, .1>, Red)
  Person(<.1, .18, -.25>, Red)
  Person(<-.05, .18, -.05>, Red)
  cone { <-.3, .3, .05>, .02, <-.34, .46, .02>, .07 Gloss(Gold) }
  Drum(<.04, .18, -.34>, .065, .11, Blue)
  Drum(<.04, .29, -.34>, .068, .01, Trim)
  Put(1.05, 1.05, 0)
}
RoseBush(<.18, 0, 1.8>, .12, Pink)
RoseBush(<1.8, 0, .18>, .12, Pink)
Paved(0, 0, .5, .5, Paving)
