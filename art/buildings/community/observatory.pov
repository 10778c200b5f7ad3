// A great telescope looks out of its dome, above a garden of planets.
Lawn(3) Paved(1.55, 0, 1.95, 1.2, Cobble) Circus(1.75, 1.85, 1.05, Cobble)
union {
  cylinder { 0, y * 1.05, .82 Ashlar(Cream) }
  Drum(y * .62, .835, .04, Trim)
  Drum(y * 1.02, .97, .05, Trim)
  #for (Turn, 0, 345, 15)
    Railing(vrotate(<.95, 1.07, 0>, y * Turn), vrotate(<.95, 1.07, 0>, y * (Turn + 15)), Navy)
  #end
  #for (Turn, -25, 130, 25)
    union {
      #if (Turn) ArchWindow(0, .18, .15, .34) #else Gate(0, .28, .48, Navy) #end
      Porthole(0, .83, .055)
      OnRound(0, .818, Turn)
    }
  #end
  union {
    difference { sphere { 0, .78 Gloss(Slate * 1.25) } box { <-1, .12, -.17>, <.15, 1, .17> Paint(Navy * .5) } }
    sphere { 0, .66 Paint(Navy * .5) }
    #for (Z, -.18, .2, .36) torus { .76, .028 rotate x * 90 translate z * Z Paint(Trim) } #end
    #for (I, 1, 16)
      object { Star(Yellow) scale .12 translate -z * .78 rotate x * (10 + mod(I * 17, 42)) rotate y * (I * 9 - 90) }
    #end
    union {
      cone { 0, .1, y * 1.25, .15 Gloss(Trim) }
      cylinder { y * 1.15, y * 1.32, .175 Gloss(Gold) }
      cylinder { y * .9, y * .95, .15 Gloss(Gold) }
      cylinder { y * 1.3, y * 1.325, .145 Glazing(Glass) }
      rotate z * 50
    }
    rotate y * 22 translate y * 1.1
  }
  Put(1.75, 1.85, 0)
}
union {
  House(.8, .58, .7, .3, Ashlar(Cream), Slate)
  Window(.22, .2)
  union { Windows(.7, 2, .2, 1) OnLeft(.7) }
  Put(.3, 2.15, 0)
}
union {
  Circus(0, 0, .42, Navy * 1.4)
  Hoop(y * .012, .3, .006, Gold)
  Taper(0, .06, .02, .3, Steel)
  sphere { y * .42, .15 Gloss(Orange) }
  torus { .23, .03 scale <1, .25, 1> rotate z * 20 rotate y * 45 translate y * .42 Gloss(Cream) }
  Ball(<.05, .06, -.3>, .05, Blue)
  Ball(<-.3, .05, .05>, .04, Red)
  Put(.55, .55, 0)
}
Fir(<2.7, 0, .5>, .9) Bush(<2.3, 0, .3>, .11, Leaf) Rock(<.3, 0, 1.5>, .12)
